/*
 * Reads the pick lists for the stock reports and writes the user's picks into the work tables the
 * reports print from. The list queries return code and name pairs; the fill methods take the codes
 * chosen from such a list and store them under the session number that fillWorkTable hands to its
 * callback. Nothing is kept between calls, so the period has to be passed again when the item
 * figures are filled.
 */
#include "stock/stock_report.h"

#include "stores/stock_quantities.h"
#include "platform/db/database.h"
#include "platform/db/row_chunks.h"
#include "platform/db/work_tables.h"
#include "staff/teachers.h"

#include <QSet>
#include <QSqlQuery>

namespace stock {

namespace {

// A year's report of five thousand items is ten statements.
constexpr int kStockReportRowsPerStatement = 500;

// Expects the code in column 0 and the name in column 1. Both are trimmed, and the query's own
// order is kept.
QVector<StockReport::Entry> entries(QSqlQuery query)
{
    QVector<StockReport::Entry> rows;
    while (query.next())
        rows.append({query.value(0).toString().trimmed(), query.value(1).toString().trimmed()});
    return rows;
}

} // namespace

QVector<StockReport::Entry> StockReport::allItems(db::Database& database)
{
    return entries(database.exec(QStringLiteral("SELECT Itemcode, ITEMNAME FROM Items ORDER BY Itemcode")));
}

// The inner joins drop lines whose item has been deleted or has no unit, so an item without a unit
// can be in allItems and still be missing here.
QVector<StockReport::Entry> StockReport::itemsIssued(db::Database& database, const QDate& from, const QDate& to)
{
    return entries(database.exec(
        QStringLiteral("SELECT DISTINCT d.ItemCode, i.ITEMNAME FROM StockIssueDet d "
                       "INNER JOIN StockIssueHDR h ON h.STIid = d.STIid INNER JOIN Items i ON i.Itemcode = d.ItemCode "
                       "INNER JOIN Unit u ON u.UnitCode = i.UnitCode WHERE h.STDate >= ? AND h.STDate <= ? "
                       "ORDER BY d.ItemCode"),
        {from, to}));
}

// Issues without lines don't count, so a staff member whose only issue in the period is an empty
// header is not listed.
QVector<StockReport::Entry> StockReport::staffIssued(db::Database& database, const QDate& from, const QDate& to)
{
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT DISTINCT h.tEmpID FROM StockIssueHDR h WHERE h.STDate >= ? AND h.STDate <= ? "
                       "AND EXISTS (SELECT 1 FROM StockIssueDet d WHERE d.STIid = h.STIid) ORDER BY h.tEmpID"),
        {from, to});
    // The ids are read out completely first, so that the name look-ups don't run while this result
    // is still being read.
    QStringList ids;
    while (query.next())
        ids << query.value(0).toString().trimmed();
    QVector<Entry> rows;
    for (const QString& id : ids)
        if (const auto name = staff::plainNameOfStoredCode(database, id))
            rows.append({id, *name});
    // Sorts by the number in the code, not by its text, so 9 comes before 10. Codes that are not
    // numbers count as 0 and come before the positive ones, and codes of equal value fall back to
    // text order, which keeps the order definite.
    std::sort(rows.begin(), rows.end(), [](const Entry& a, const Entry& b) {
        return a.code.toLongLong() != b.code.toLongLong() ? a.code.toLongLong() < b.code.toLongLong() : a.code < b.code;
    });
    return rows;
}

// The figures are worked out before the work table is touched. A code given twice is taken once,
// at its first place, so that it doesn't ask for two rows of the same item.
void StockReport::fillItems(db::Database& database, const QDate& from, const QDate& to, const QVector<int>& itemCodes)
{
    QVector<int> unique;
    QSet<int> seen;
    for (int code : itemCodes)
        if (!seen.contains(code)) {
            seen.insert(code);
            unique << code;
        }
    const auto figures = StockQuantities::periodFigures(database, from, to, unique);
    db::fillWorkTable(database, QStringLiteral("stockreportitems"), [&](qint64 session) {
        db::RowChunks rows(database,
                           db::insertStatement(QStringLiteral(
                               "INSERT INTO stockreportitems (nSessionId, nItemCode, nOpeningQty, nPurchaseQty, nIssueQty)")),
                           QStringLiteral("(?, ?, ?, ?, ?)"), kStockReportRowsPerStatement);
        for (const auto& f : figures)
            rows.add({session, f.itemCode, quantityValue(f.opening), quantityValue(f.received), quantityValue(f.issued)});
        rows.finish();
    });
}

// Ids are compared after trimming, so "7" and " 7" give one row, and blank ones are skipped.
void StockReport::fillStaff(db::Database& database, const QStringList& staffIds)
{
    db::fillWorkTable(database, QStringLiteral("itemIssueEmploy"), [&](qint64 session) {
        QSet<QString> seen;
        for (const QString& id : staffIds) {
            const QString trimmed = id.trimmed();
            if (trimmed.isEmpty() || seen.contains(trimmed))
                continue;
            seen.insert(trimmed);
            database.exec(QStringLiteral("INSERT INTO itemIssueEmploy (nSessionId, tEmpCode) VALUES (?, ?)"),
                          {session, trimmed});
        }
    });
}

} // namespace stock
