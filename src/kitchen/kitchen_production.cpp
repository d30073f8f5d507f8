/*
 * Supplies the row query for KitchenProduction, ordered by row id, and proposes the next id with
 * int's maximum as the limit given to the helper.
 */
#include "kitchen/kitchen_production.h"

#include "platform/db/database.h"

#include <limits>

namespace kitchen {

QString KitchenProduction::RowsSql()
{
    return QStringLiteral("SELECT nRowId, dDate, iBreackFast, iBreackFastCon, iLunch, iLunchCon, iDinner, iDinnerCon "
                          "FROM KitchenProduction ORDER BY nRowId");
}

int KitchenProduction::NextRowId(db::Database& database)
{
    return db::proposedId(database, table(), QStringLiteral("nRowId"), std::numeric_limits<int>::max());
}

} // namespace kitchen
