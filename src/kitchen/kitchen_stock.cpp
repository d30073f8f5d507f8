#include "kitchen/kitchen_stock.h"

#include "stores/stock_floor.h"
#include "platform/db/database.h"
#include "platform/db/work_tables.h"

#include <QSqlQuery>

namespace kitchen {

using stores::Decimal;

namespace {

// Quantities come as NUMERIC text or numbers depending on the driver.
Decimal quantity(const QVariant& value)
{
    return Decimal::fromValue(value);
}

// An item's movements in and out of the kitchen (date, quantity, 1 in or -1
// out), given the item's number twice; `dateFrom` keeps those dated on or
// after a day (bound after each number).
QString kitchenMovementsSql(bool dateFrom)
{
    return stock::itemMovementsSql(
        QStringLiteral("SELECT p.InvoiceDate, d.Qty, 1 FROM ShopPurchaseDetails d JOIN ShopPurchase p ON p.InvoiceNo = d.InvoiceNo "
                       "WHERE d.nItemNo = ?"),
        QStringLiteral("p.InvoiceDate"),
        QStringLiteral("SELECT n.ddate, c.Qty, -1 FROM ConsumptionDetails c JOIN Consumption n ON n.CNO = c.CNO "
                       "WHERE c.ItemCode = ?"),
        QStringLiteral("n.ddate"), dateFrom);
}

} // namespace

void KitchenStock::lockItems(db::Database& database, const QVector<int>& itemNumbers)
{
    stock::lockItems(database, QStringLiteral("ShopItems"), itemNumbers);
}

Decimal KitchenStock::available(db::Database& database, const QDate& day, qint64 itemNo)
{
    // The item's own lines drive each sum, found by the index of their item
    // number; each line's date is looked up by its header's key. (A join would
    // let the server read every invoice or note to match the few lines.)
    // Read to its end, so the connection keeps the statement prepared for the next item.
    const std::optional<QVariantList> row = database.firstRow(
        QStringLiteral(
            "SELECT i.OpeningStock, "
            "(SELECT SUM(d.Qty) FROM ShopPurchaseDetails d WHERE d.nItemNo = ? "
            "  AND (SELECT p.InvoiceDate FROM ShopPurchase p WHERE p.InvoiceNo = d.InvoiceNo) <= ?), "
            "(SELECT SUM(c.Qty) FROM ConsumptionDetails c WHERE c.ItemCode = ? "
            "  AND (SELECT n.ddate FROM Consumption n WHERE n.CNO = c.CNO) <= ?) "
            "FROM ShopItems i WHERE CAST(i.ItemCode AS INTEGER) = ?"),
        {itemNo, day, itemNo, day, itemNo});
    if (!row)
        return Decimal();
    return Decimal::fromUnits(quantity(row->at(0)).units() + quantity(row->at(1)).units() - quantity(row->at(2)).units());
}

Decimal KitchenStock::lowestFrom(db::Database& database, const QDate& day, int itemNo)
{
    // The stock at the start of the day: what was there at the end of the day before.
    return stock::lowestRunningStock(database, available(database, day.addDays(-1), itemNo), kitchenMovementsSql(true),
                                     {itemNo, day, itemNo, day});
}

QDate KitchenStock::firstShortDay(db::Database& database, int itemNo, Decimal opening)
{
    return stock::firstDayBelowZero(database, opening, kitchenMovementsSql(false), {itemNo, itemNo});
}

QVector<KitchenStock::Item> KitchenStock::items(db::Database& database)
{
    QSqlQuery query = database.exec(QStringLiteral("SELECT ItemCode, ItemName FROM ShopItems ORDER BY ItemCode"));
    QVector<Item> rows;
    while (query.next())
        rows.append({query.value(0).toString().trimmed(), query.value(1).toString().trimmed()});
    return rows;
}

void KitchenStock::setReportItems(db::Database& database, const QStringList& codes)
{
    db::fillWorkTable(database, QStringLiteral("shoprptitems"), [&](qint64 session) {
        for (const QString& code : codes)
            database.exec(QStringLiteral("INSERT INTO shoprptitems (nSessionId, ItemCode) VALUES (?, ?)"),
                          {session, code});
    });
}

report::ReportData KitchenStock::stockReport(db::Database& database, const QDate& from, const QDate& to)
{
    // Set-wise: one pass over the invoices and one over the notes, grouped by
    // item number, for the ticked items of this program only.
    const QString sql = QStringLiteral(
        "SELECT i.ItemCode, i.ItemName, u.Unit, i.OpeningStock, "
        "COALESCE(b.qbefore, 0), COALESCE(b.qwithin, 0), COALESCE(c.qbefore, 0), COALESCE(c.qwithin, 0) "
        "FROM shoprptitems r JOIN ShopItems i ON i.ItemCode = r.ItemCode "
        "LEFT JOIN Unit u ON u.UnitCode = i.UnitCode "
        "LEFT JOIN (SELECT d.nItemNo AS itemNo, "
        "    SUM(CASE WHEN p.InvoiceDate < ? THEN d.Qty ELSE 0 END) AS qbefore, "
        "    SUM(CASE WHEN p.InvoiceDate >= ? THEN d.Qty ELSE 0 END) AS qwithin "
        "  FROM ShopPurchaseDetails d JOIN ShopPurchase p ON p.InvoiceNo = d.InvoiceNo "
        "  WHERE p.InvoiceDate <= ? GROUP BY d.nItemNo) b ON b.itemNo = CAST(i.ItemCode AS INTEGER) "
        "LEFT JOIN (SELECT x.ItemCode AS itemNo, "
        "    SUM(CASE WHEN n.ddate < ? THEN x.Qty ELSE 0 END) AS qbefore, "
        "    SUM(CASE WHEN n.ddate >= ? THEN x.Qty ELSE 0 END) AS qwithin "
        "  FROM ConsumptionDetails x JOIN Consumption n ON n.CNO = x.CNO "
        "  WHERE n.ddate <= ? GROUP BY x.ItemCode) c ON c.itemNo = CAST(i.ItemCode AS INTEGER) "
        "WHERE r.nSessionId = ? ORDER BY i.ItemCode");
    QSqlQuery query =
        database.exec(sql, {from, from, to, from, from, to, db::sessionId(database)});
    report::ReportData data;
    data.columns = {QStringLiteral("ItemCode"), QStringLiteral("ItemName"), QStringLiteral("Unit"),
                    QStringLiteral("Opening"),  QStringLiteral("Purchased"), QStringLiteral("Consumed"),
                    QStringLiteral("Closing"),  QStringLiteral("FromDate"),  QStringLiteral("ToDate")};
    while (query.next()) {
        const qint64 opening = quantity(query.value(3)).units() + quantity(query.value(4)).units()
            - quantity(query.value(6)).units();
        const qint64 bought = quantity(query.value(5)).units();
        const qint64 used = quantity(query.value(7)).units();
        auto text = [](qint64 units) { return Decimal::fromUnits(units).toString(3); };
        data.rows.append({query.value(0).toString(), query.value(1).toString().trimmed(),
                          query.value(2).toString().trimmed(), text(opening), text(bought), text(used),
                          text(opening + bought - used), from, to});
    }
    return data;
}

} // namespace kitchen
