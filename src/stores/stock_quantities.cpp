/*
 * Works out stock from the opening quantity in Items and the dated lines of purchases and issues,
 * reading the database afresh on each call and keeping no state. Values read pass through
 * quantityOf, so sums and differences are made on whole thousandths. The single-item figures build
 * on openingStock and movement, and lowestFrom then hands the later movements to
 * lowestRunningStock. The figures for many items use grouped or combined queries instead of a call
 * per item.
 */
#include "stores/stock_quantities.h"

#include "stores/stock_floor.h"
#include "platform/db/database.h"

#include <QHash>
#include <QSqlQuery>

namespace stock {

namespace {

Decimal threePlaces(Decimal value)
{
    // Ten-thousandths to thousandths, halves away from zero.
    const qint64 units = value.units();
    // Integer division cuts towards zero, so 5 is first added away from zero: 12345 units (1.2345)
    // become 12350 / 10 = 1235, -12345 becomes -1235, and 12344 stays at 1234.
    const qint64 tenth = (units >= 0 ? units + 5 : units - 5) / 10;
    // Back to ten-thousandths, the last digit now 0: 1235 gives 12350 units, which is 1.235.
    return Decimal::fromUnits(tenth * 10);
}

// Movements up to a day: received less issued, dated on or before it
// (`strictly` leaves the day itself out).
Decimal movement(db::Database& database, const QDate& day, int itemCode, bool strictly)
{
    // An operator cannot be bound, so it is put into the text from these two literals; the item
    // and the day are bound.
    const QString compare = strictly ? QStringLiteral("<") : QStringLiteral("<=");
    const QVariant received = database.scalar(
        QStringLiteral("SELECT SUM(d.Qty) FROM PurchaseDetails d INNER JOIN Purchase p ON p.InvoiceNo = d.InvoiceNo "
                       "WHERE d.ItemCode = ? AND p.InvoiceDate %1 ?")
            .arg(compare),
        {itemCode, day});
    const QVariant issued = database.scalar(
        QStringLiteral("SELECT SUM(d.Qty) FROM StockIssueDet d INNER JOIN StockIssueHDR h ON h.STIid = d.STIid "
                       "WHERE d.ItemCode = ? AND h.STDate %1 ?")
            .arg(compare),
        {itemCode, day});
    // SUM over no rows gives NULL, so an item without movements relies on quantityOf reading NULL
    // as 0.
    return minus(quantityOf(received), quantityOf(issued));
}

// An item's movements in and out of the stores (date, quantity, 1 in or -1
// out), given the item twice; `dateFrom` keeps those dated on or after a day
// (bound after each item).
QString movementsOfItemSql(bool dateFrom)
{
    // Each half ends with its item condition because the date condition is added behind it. With
    // dateFrom the placeholders run item, day, item, day, and lowestFrom binds its values in that
    // order.
    return itemMovementsSql(
        QStringLiteral("SELECT p.InvoiceDate, d.Qty, 1 FROM PurchaseDetails d INNER JOIN Purchase p ON p.InvoiceNo = d.InvoiceNo "
                       "WHERE d.ItemCode = ?"),
        QStringLiteral("p.InvoiceDate"),
        QStringLiteral("SELECT h.STDate, d.Qty, -1 FROM StockIssueDet d INNER JOIN StockIssueHDR h ON h.STIid = d.STIid "
                       "WHERE d.ItemCode = ?"),
        QStringLiteral("h.STDate"), dateFrom);
}

Decimal openingStock(db::Database& database, int itemCode)
{
    // The opening stock has no date, so it counts for whatever day is asked about.
    return quantityOf(database.scalar(QStringLiteral("SELECT OpnStk FROM Items WHERE Itemcode = ?"), {itemCode}));
}

} // namespace

Decimal quantityOf(const QVariant& value)
{
    return threePlaces(Decimal::fromValue(value));
}

QVariant quantityValue(Decimal quantity)
{
    // Bound as text with three decimals, not as a double, so no binary fraction comes between the
    // exact value and the column.
    return threePlaces(quantity).toString(3);
}

Decimal plus(Decimal a, Decimal b)
{
    return Decimal::fromUnits(a.units() + b.units());
}

Decimal minus(Decimal a, Decimal b)
{
    return Decimal::fromUnits(a.units() - b.units());
}

Decimal StockQuantities::available(db::Database& database, const QDate& day, int itemCode)
{
    return plus(openingStock(database, itemCode), movement(database, day, itemCode, false));
}

Decimal StockQuantities::opening(db::Database& database, const QDate& day, int itemCode)
{
    return plus(openingStock(database, itemCode), movement(database, day, itemCode, true));
}

Decimal StockQuantities::lowestFrom(db::Database& database, const QDate& day, int itemCode)
{
    // The start value leaves the day's own movements out because the query brings them in; with
    // available() here they would count twice. With 10 before the day, 4 issued on it and 2
    // received the day after, the closings are 6 and 8 and the result is 6.
    return lowestRunningStock(database, opening(database, day, itemCode), movementsOfItemSql(true),
                              {itemCode, day, itemCode, day});
}

QHash<int, QDate> StockQuantities::firstShortDays(db::Database& database, const QHash<int, Decimal>& openings)
{
    // Without items there is nothing to ask, and no empty list reaches the query.
    if (openings.isEmpty())
        return {};
    const QString items = db::numberListValue(openings.keys());
    // No date limits the movements, so each opening must be the stock before the item's very first
    // movement. The one arg() fills both %1 marks, hence the list is bound twice.
    return firstDaysBelowZero(
        database, openings,
        QStringLiteral("SELECT d.ItemCode, p.InvoiceDate, d.Qty, 1 FROM PurchaseDetails d "
                       "INNER JOIN Purchase p ON p.InvoiceNo = d.InvoiceNo WHERE d.ItemCode IN %1 "
                       "UNION ALL SELECT d.ItemCode, h.STDate, d.Qty, -1 FROM StockIssueDet d "
                       "INNER JOIN StockIssueHDR h ON h.STIid = d.STIid WHERE d.ItemCode IN %1")
            .arg(database.dialect().numberList()),
        {items, items});
}

QVector<StockQuantities::PeriodFigures> StockQuantities::periodFigures(db::Database& database, const QDate& from,
                                                                       const QDate& to, const QVector<int>& itemCodes)
{
    QHash<int, PeriodFigures> figures;
    figures.reserve(itemCodes.size());
    // Every item asked for gets an entry before any query runs, so one without movements still
    // comes out with zeros. A code given twice shares one entry and yields two equal rows.
    for (int code : itemCodes)
        figures.insert(code, PeriodFigures{code, {}, {}, {}});
    // Adds a query's rows of item code and quantity into the member that `field` points to, so
    // several queries can build up one figure.
    auto add = [&](const QString& sql, const QVariantList& values, auto field, bool negative) {
        QSqlQuery query = database.exec(sql, values);
        while (query.next()) {
            auto found = figures.find(query.value(0).toInt());
            if (found == figures.end())
                continue;
            const Decimal value = quantityOf(query.value(1));
            Decimal& target = (*found).*field;
            target = negative ? minus(target, value) : plus(target, value);
        }
    };
    // Every item is read set-wise; the items not asked for are passed over.
    add(QStringLiteral("SELECT Itemcode, OpnStk FROM Items"), {}, &PeriodFigures::opening, false);
    const QString purchases = QStringLiteral(
        "SELECT d.ItemCode, SUM(d.Qty) FROM PurchaseDetails d INNER JOIN Purchase p ON p.InvoiceNo = d.InvoiceNo "
        "WHERE %1 GROUP BY d.ItemCode");
    const QString issues = QStringLiteral(
        "SELECT d.ItemCode, SUM(d.Qty) FROM StockIssueDet d INNER JOIN StockIssueHDR h ON h.STIid = d.STIid "
        "WHERE %1 GROUP BY d.ItemCode");
    // The opening figure grows in three steps: with OpnStk 10, 5 bought and 3 issued before
    // `from`, it goes 10, 15, 12.
    add(purchases.arg(QStringLiteral("p.InvoiceDate < ?")), {from}, &PeriodFigures::opening, false);
    add(issues.arg(QStringLiteral("h.STDate < ?")), {from}, &PeriodFigures::opening, true);
    add(purchases.arg(QStringLiteral("p.InvoiceDate >= ? AND p.InvoiceDate <= ?")), {from, to},
        &PeriodFigures::received, false);
    // Issues within the period are kept as a positive figure; whoever works out a closing stock
    // has to subtract them.
    add(issues.arg(QStringLiteral("h.STDate >= ? AND h.STDate <= ?")), {from, to}, &PeriodFigures::issued, false);
    QVector<PeriodFigures> rows;
    rows.reserve(itemCodes.size());
    // The hash has no order of its own, so the rows are taken out by the caller's list.
    for (int code : itemCodes)
        rows.append(figures.value(code));
    return rows;
}

} // namespace stock
