/*
 * Maps suppliers onto the Supplier table for the shared code-table record, which is given the id,
 * the name and six text columns; the ledger account is fetched separately.
 */
#include "stores/supplier.h"

#include "platform/db/database.h"

#include <limits>

namespace stores {

Supplier::Supplier(db::Database& database)
    : records::CodeTableRecord(database,
                          records::CodeTableColumns{QStringLiteral("Supplier"),
                                               QStringLiteral("SupplierID"),
                                               QStringLiteral("SupplierName"),
                                               {QStringLiteral("Place"), QStringLiteral("Post"), QStringLiteral("Dist"),
                                                QStringLiteral("Phone"), QStringLiteral("Email"), QStringLiteral("Fax")},
                                               true,
                                               std::numeric_limits<int>::max()})
{
}

void Supplier::readDependents(const QVariant& key)
{
    // nAccCode is not in the constructor's column list, so AccountCode() would keep an older
    // supplier's account without this read by key.
    m_accountCode = database().scalar(QStringLiteral("SELECT nAccCode FROM Supplier WHERE SupplierID = ?"), {key});
}

} // namespace stores
