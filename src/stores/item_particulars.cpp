#include "stores/item_particulars.h"

#include "platform/db/database.h"

namespace stores {

bool ItemParticulars::identificationInUse(db::Database& database, const QString& identification, int exceptId)
{
    return database
        .scalar(QStringLiteral("SELECT 1 FROM ItemDesc WHERE name_key(rtrim(identifyname)) = name_key(rtrim(?)) "
                               "AND particularid <> ? LIMIT 1"),
                {identification, exceptId})
        .isValid();
}

} // namespace stores
