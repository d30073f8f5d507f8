#include "stock/opening_stock.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "purchasing/purchase_amounts.h"
#include "stores/location.h"
#include "stores/stock_floor.h"

#include <QSqlQuery>

namespace stock {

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

void OpeningStock::save(db::Database& database, const QVector<QPair<int, Decimal>>& quantities)
{
    QVector<int> codes;
    for (const auto& [code, qty] : quantities) {
        if (const QString refusal = purchasing::lineValuesRefusal(qty, {}, {}); !refusal.isEmpty())
            throw OpeningStockRefused(refusal.toStdString());
        codes << code;
    }
    db::runInTransaction(database, [&] {
        lockItems(database, QStringLiteral("Items"), codes);
        db::PreparedStatement update = database.prepare(QStringLiteral("UPDATE Items SET OpnStk = ? WHERE Itemcode = ?"));
        for (const auto& [code, qty] : quantities) {
            const bool lowered =
                qty < quantityOf(database.scalar(QStringLiteral("SELECT OpnStk FROM Items WHERE Itemcode = ?"), {code}));
            if (update.exec({quantityValue(qty), code}) != 1)
                throw db::DbError::other(QStringLiteral("Item %1 no longer exists.").arg(code, 4, 10, QLatin1Char('0')));
            // What was issued from the opening stock must stay covered on every day after.
            if (const QDate shortDay = lowered ? StockQuantities::firstShortDay(database, code) : QDate(); shortDay.isValid())
                throw OpeningStockRefused(
                    QStringLiteral("The stock of item %1 would fall below zero on %2: part of the opening stock has been "
                                   "issued since. The opening stock is not saved.")
                        .arg(code)
                        .arg(shortDay.toString(QStringLiteral("dd/MM/yyyy")))
                        .toStdString());
        }
        database.announceChange(QStringLiteral("Items"));
    });
}

QVector<QPair<int, QString>> OpeningStock::stockLocations(db::Database& database)
{
    return stores::Location::byName(database, true);
}

} // namespace stock
