/*
 * Keeps stock from being overdrawn by locking the items concerned and testing the lowest level
 * each one reaches. The running sum supplies that level from a query of movements.
 */
#include "stock/stock_floor.h"

#include "platform/db/database.h"

#include <QMap>
#include <QSqlQuery>
#include <algorithm>
#include <limits>

namespace stock {

InsufficientStock::InsufficientStock(int itemCode)
    : std::runtime_error(kInsufficientStock), m_itemCode(itemCode)
{
}

void lockItems(db::Database& database, const QString& stockName, QVector<int> itemCodes)
{
    // Sorting gives every save the same lock order: saves of items 7, 3 and of 3, 7 both lock 3
    // first, so neither holds what the other waits for.
    std::sort(itemCodes.begin(), itemCodes.end());
    itemCodes.erase(std::unique(itemCodes.begin(), itemCodes.end()), itemCodes.end());
    for (int code : itemCodes)
        db::lockName(database, stockName + QStringLiteral(".stock.") + QString::number(code));
}

void requireStock(db::Database& database, const QDate& day, const QVector<int>& itemCodes, const LowestStock& lowest)
{
    QVector<int> codes = itemCodes;
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    // A stock of exactly zero passes.
    for (int code : codes)
        if (lowest(database, day, code) < stores::Decimal())
            throw InsufficientStock(code);
}

stores::Decimal lowestRunningStock(db::Database& database, stores::Decimal before, const QString& movementsSql,
                                   const QVariantList& values)
{
    QMap<QDate, qint64> byDay;
    QSqlQuery query = database.exec(movementsSql, values);
    // Movements of one day are summed first, so their order within the day does not matter.
    while (query.next())
        byDay[db::toDate(query.value(0))] += stores::Decimal::fromValue(query.value(1)).units() * query.value(2).toInt();
    qint64 running = before.units();
    if (byDay.isEmpty())
        return before;
    qint64 lowest = std::numeric_limits<qint64>::max();
    // QMap runs in date order. From 5, days of -3, -4 and +10 give 2, -2 and 8, so the result is
    // -2. The opening 5 itself is not a candidate.
    for (auto it = byDay.cbegin(); it != byDay.cend(); ++it) {
        running += it.value();
        lowest = std::min(lowest, running);
    }
    return stores::Decimal::fromUnits(lowest);
}

} // namespace stock
