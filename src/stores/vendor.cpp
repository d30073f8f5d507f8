/*
 * Supplies the vendor window with its row query and the next vendor id.
 */
#include "stores/vendor.h"

#include "platform/db/database.h"

#include <limits>

namespace stores {

QString Vendor::RowsSql()
{
    // nAccCode is selected although no box is bound to it: the window reads it from the current
    // row.
    return QStringLiteral("SELECT VendorID, VendorName, VendorAddress, EMail, Fax, Phone, Mobile, Remarks, nAccCode "
                          "FROM Vendor ORDER BY VendorID");
}

int Vendor::NextId(db::Database& database)
{
    return db::proposedId(database, QStringLiteral("Vendor"), QStringLiteral("VendorID"),
                          std::numeric_limits<int>::max());
}

} // namespace stores
