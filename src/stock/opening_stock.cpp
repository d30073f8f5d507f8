#include "stock/opening_stock.h"

#include "platform/db/database.h"
#include "platform/db/row_chunks.h"
#include "platform/db/shown_entries.h"
#include "platform/db/transaction.h"
#include "purchasing/purchase_amounts.h"
#include "stores/location.h"
#include "stores/stock_floor.h"

#include <QHash>
#include <QSqlQuery>

namespace stock {

namespace {

// Five thousand items are five statements.
constexpr int kOpeningStockRowsPerStatement = 1000;

} // namespace

QVector<OpeningStock::Row> OpeningStock::list(db::Database& database)
{
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT i.Itemcode, i.ITEMNAME, u.Description, i.OpnStk FROM Items i "
                       "INNER JOIN Unit u ON u.UnitCode = i.UnitCode ORDER BY %1, i.Itemcode")
            .arg(database.dialect().nameOrder(QStringLiteral("i.ITEMNAME"))));
    QVector<Row> rows;
    while (query.next())
        rows.append({query.value(0).toInt(), query.value(1).toString().trimmed(), query.value(2).toString().trimmed(),
                     quantityOf(query.value(3))});
    return rows;
}

void OpeningStock::save(db::Database& database, const QVector<QPair<int, Decimal>>& quantities,
                        const QHash<int, QString>& shownNames)
{
    // An item given twice takes its last quantity.
    QHash<int, Decimal> typed;
    QVector<int> codes;
    for (const auto& [code, qty] : quantities) {
        if (const QString refusal = purchasing::lineValuesRefusal(qty, {}, {}); !refusal.isEmpty())
            throw OpeningStockRefused(refusal, code);
        if (!typed.contains(code))
            codes << code;
        typed.insert(code, qty);
    }
    db::runInTransaction(database, [&] {
        lockItems(database, QStringLiteral("Items"), codes);
        // What the items hold, read under their locks, in one query.
        QHash<int, Decimal> stored;
        stored.reserve(codes.size());
        const db::QueryRows rows = database.readAll(
            QStringLiteral("SELECT Itemcode, OpnStk FROM Items WHERE Itemcode IN %1").arg(database.dialect().numberList()),
            {db::numberListValue(codes)});
        for (const QVariantList& row : rows.rows)
            stored.insert(row.at(0).toInt(), quantityOf(row.at(1)));
        for (int code : std::as_const(codes))
            if (!stored.contains(code))
                throw db::DbError::other(QStringLiteral("Item %1 no longer exists.").arg(code, 4, 10, QLatin1Char('0')));
        // An item deleted while the grid was open may have left its code to a
        // new item, which would take the quantity typed for the old one.
        QVector<db::ShownEntry> shown;
        for (int code : std::as_const(codes))
            shown << db::ShownEntry{QStringLiteral("Items"), code, shownNames.value(code)};
        db::refuseReplacedEntries(database, shown, QStringLiteral("the opening stock is not saved."));
        // Only the items whose opening stock changes are written: a save of an
        // unchanged list leaves the rows as they are.
        QHash<int, Decimal> lowered;
        int changed = 0;
        db::RowChunks updates(
            database,
            [](const QString& valueRows) {
                return QStringLiteral("UPDATE Items SET OpnStk = v.column2 FROM (VALUES %1) AS v WHERE Items.Itemcode = v.column1")
                    .arg(valueRows);
            },
            QStringLiteral("(CAST(? AS INTEGER), CAST(? AS NUMERIC(14,3)))"), kOpeningStockRowsPerStatement);
        for (int code : std::as_const(codes)) {
            const Decimal qty = typed.value(code);
            // Compared as the column would keep it, to the thousandth.
            if (quantityOf(quantityValue(qty)) == stored.value(code))
                continue;
            updates.add({code, quantityValue(qty)});
            ++changed;
            if (qty < stored.value(code))
                lowered.insert(code, qty);
        }
        if (updates.finish() != changed)
            throw db::DbError::other(QStringLiteral("An item of the list no longer exists."));
        // What was issued from the opening stock must stay covered on every day after.
        const QHash<int, QDate> shortDays = StockQuantities::firstShortDays(database, lowered);
        for (int code : std::as_const(codes))
            if (const QDate shortDay = shortDays.value(code); shortDay.isValid())
                throw OpeningStockRefused(
                    QStringLiteral("The stock of item %1 would fall below zero on %2: part of the opening stock has been "
                                   "issued since. The opening stock is not saved.")
                        .arg(code)
                        .arg(shortDay.toString(QStringLiteral("dd/MM/yyyy"))),
                    code);
        database.announceChange(QStringLiteral("Items"));
    });
}

QVector<QPair<int, QString>> OpeningStock::stockLocations(db::Database& database)
{
    return stores::Location::byName(database, true);
}

} // namespace stock
