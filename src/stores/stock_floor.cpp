/*
 * Keeps item stock from falling below zero and works out running stock from dated movements.
 * Callers lock the items, then requireStock or ReceiptChange asks a LowestStock function for each
 * item's lowest stock from a day on. The functions at the end total movements by day and run
 * through them in date order, giving either the lowest level or the first day below zero.
 * Quantities are summed in whole units of stores::Decimal.
 */
#include "stores/stock_floor.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "stores/save_refused.h"

#include <QMap>
#include <QSqlQuery>
#include <algorithm>
#include <limits>
#include <utility>

namespace stock {

InsufficientStock::InsufficientStock(int itemCode, stores::Decimal lowest)
    : std::runtime_error(kInsufficientStock), m_itemCode(itemCode), m_lowest(lowest)
{
}

void lockItems(db::Database& database, const QString& stockName, QVector<int> itemCodes)
{
    // Ascending order without repeats makes callers that share items ask for the locks in the same
    // order, which keeps them from waiting on each other in a circle.
    std::sort(itemCodes.begin(), itemCodes.end());
    itemCodes.erase(std::unique(itemCodes.begin(), itemCodes.end()), itemCodes.end());
    QStringList names;
    names.reserve(itemCodes.size());
    for (int code : std::as_const(itemCodes))
        names << stockName + QStringLiteral(".stock.") + QString::number(code);
    db::lockNames(database, names);
}

// Takes no lock itself, so the items should be locked beforehand or the stock may change after it
// is read. Zero passes; of several short items the one with the lowest code is thrown.
void requireStock(db::Database& database, const QDate& day, const QVector<int>& itemCodes, const LowestStock& lowest)
{
    QVector<int> codes = itemCodes;
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    for (int code : codes)
        if (const stores::Decimal found = lowest(database, day, code); found < stores::Decimal())
            throw InsufficientStock(code, found);
}

ReceiptChange::ReceiptChange(db::Database& database, const QString& stockName, const QString& storedLinesSql,
                             int number, const QVector<int>& newItems, const QDate& newDate, LowestStock lowest)
    : m_database(database), m_lowest(std::move(lowest)), m_from(newDate)
{
    // Two workstations changing one receipt read its stored lines one after the other.
    db::lockName(database, stockName + QStringLiteral(".receipt.") + QString::number(number));
    // Stored items are added to the new ones, because an item dropped from the receipt loses stock
    // as well.
    QVector<int> items = newItems;
    QSqlQuery stored = database.exec(storedLinesSql, {number});
    while (stored.next()) {
        const QDate storedDate = db::toDate(stored.value(0));
        // Keeps the earliest of the new and stored dates: a receipt moved from 5 to 10 March is
        // checked from the 5th, since stock is missing in the days between. Without a valid new
        // date the stored one is used.
        if (storedDate.isValid() && (!m_from.isValid() || storedDate < m_from))
            m_from = storedDate;
        if (!stored.isNull(1))
            items << stored.value(1).toInt();
    }
    lockItems(database, stockName, items);
    // With no date to count from, m_before stays empty and check has nothing to refuse.
    if (!m_from.isValid())
        return;
    for (int code : std::as_const(items))
        if (!m_before.contains(code))
            m_before.insert(code, m_lowest(database, m_from, code));
}

void ReceiptChange::check(const QString& refusal) const
{
    for (auto it = m_before.cbegin(); it != m_before.cend(); ++it) {
        const stores::Decimal after = m_lowest(m_database, m_from, it.key());
        // Refused only when the stock is below zero and lower than before the change: from 2 to -1
        // or from -5 to -6 is refused, while from -5 to -3 passes, so a shortage already there
        // does not block a change that eases it.
        if (after < stores::Decimal() && after < it.value())
            throw stores::SaveRefused(refusal.arg(it.key()));
    }
}

// The date condition is added as " AND ...", so both queries must already end in a WHERE clause.
// With dateFrom each half gains a placeholder after its own, and the day has to be bound twice, in
// that order.
QString itemMovementsSql(const QString& in, const QString& inDate, const QString& out, const QString& outDate,
                         bool dateFrom)
{
    auto from = [dateFrom](const QString& column) {
        return dateFrom ? QStringLiteral(" AND %1 >= ?").arg(column) : QString();
    };
    return in + from(inDate) + QStringLiteral(" UNION ALL ") + out + from(outDate);
}

namespace {

// The net movement of each day, in day order, in units of stores::Decimal.
QMap<QDate, qint64> movementsByDay(db::Database& database, const QString& movementsSql, const QVariantList& values)
{
    // Rows are date, quantity and a whole-number factor that gives the direction. Netting by day
    // means that 5 out and 5 in on one day cancel, whichever row comes first.
    QMap<QDate, qint64> byDay;
    QSqlQuery query = database.exec(movementsSql, values);
    while (query.next())
        byDay[db::toDate(query.value(0))] += stores::Decimal::fromValue(query.value(1)).units() * query.value(2).toInt();
    return byDay;
}

QDate firstDayOfMovementsBelowZero(stores::Decimal before, const QMap<QDate, qint64>& byDay)
{
    qint64 running = before.units();
    // QMap runs in key order, so days come in ascending order whatever the order of the rows.
    // Reaching exactly zero does not count; an invalid date means the stock never went below.
    for (auto it = byDay.cbegin(); it != byDay.cend(); ++it) {
        running += it.value();
        if (running < 0)
            return it.key();
    }
    return {};
}

} // namespace

stores::Decimal lowestRunningStock(db::Database& database, stores::Decimal before, const QString& movementsSql,
                                   const QVariantList& values)
{
    const QMap<QDate, qint64> byDay = movementsByDay(database, movementsSql, values);
    qint64 running = before.units();
    if (byDay.isEmpty())
        return before;
    // Starts from the maximum and not from the opening stock, which therefore counts only when
    // there are no movements: -3 before and 5 in on the first day gives 2, not -3.
    qint64 lowest = std::numeric_limits<qint64>::max();
    for (auto it = byDay.cbegin(); it != byDay.cend(); ++it) {
        running += it.value();
        lowest = std::min(lowest, running);
    }
    return stores::Decimal::fromUnits(lowest);
}

QDate firstDayBelowZero(db::Database& database, stores::Decimal before, const QString& movementsSql,
                        const QVariantList& values)
{
    return firstDayOfMovementsBelowZero(before, movementsByDay(database, movementsSql, values));
}

// One query serves all the items, so its rows carry the item code ahead of the date, quantity and
// factor. Only items in `before` are judged, and one without movements gets no day even if its
// opening stock is negative.
QHash<int, QDate> firstDaysBelowZero(db::Database& database, const QHash<int, stores::Decimal>& before,
                                     const QString& movementsSql, const QVariantList& values)
{
    QHash<int, QMap<QDate, qint64>> byItem;
    byItem.reserve(before.size());
    QSqlQuery query = database.exec(movementsSql, values);
    while (query.next())
        byItem[query.value(0).toInt()][db::toDate(query.value(1))] +=
            stores::Decimal::fromValue(query.value(2)).units() * query.value(3).toInt();
    QHash<int, QDate> firstDays;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (const QDate day = firstDayOfMovementsBelowZero(it.value(), byItem.value(it.key())); day.isValid())
            firstDays.insert(it.key(), day);
    return firstDays;
}

} // namespace stock
