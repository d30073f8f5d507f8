#include "stores/supplier.h"

#include "platform/db/database.h"
#include "shell/mod_main.h"

#include <limits>

namespace stores {

Supplier::Supplier()
    : records::CodeTableRecord(modMain::gcnMain(),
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
    m_accountCode = database().scalar(QStringLiteral("SELECT nAccCode FROM Supplier WHERE SupplierID = ?"), {key});
}

} // namespace stores
