#include "stores/item_particulars.h"

#include "platform/db/database.h"

namespace stores {

bool ItemParticulars::identificationInUse(db::Database& database, const QString& identification, int exceptId)
{
    return database
        .scalar(QStringLiteral("SELECT 1 FROM ItemDesc WHERE upper(rtrim(identifyname)) = upper(rtrim(?)) "
                               "AND particularid <> ? LIMIT 1"),
                {identification, exceptId})
        .isValid();
}

} // namespace stores
