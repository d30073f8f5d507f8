#include "stock/opening_stock.h"

#include "platform/db/database.h"
#include "platform/db/row_chunks.h"
#include "platform/db/transaction.h"
#include "stores/location.h"

#include <QHash>
#include <QSqlQuery>

namespace stock {

namespace {
constexpr int kOpeningStockRowsPerStatement = 1000;
}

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
    // An item given twice keeps the last quantity, as when each was written in turn.
    QHash<int, qsizetype> lastOf;
    for (qsizetype i = 0; i < quantities.size(); ++i)
        lastOf.insert(quantities.at(i).first, i);
    db::Transaction transaction(database);
    db::RowChunks updates(
        database,
        [](const QString& valueRows) {
            return QStringLiteral("UPDATE Items SET OpnStk = v.column2 FROM (VALUES %1) AS v WHERE Items.Itemcode = v.column1")
                .arg(valueRows);
        },
        // PostgreSQL joins each statement's rows by reading Items through: few
        // statements of many rows read it few times.
        QStringLiteral("(CAST(? AS INTEGER), CAST(? AS NUMERIC(14,3)))"), kOpeningStockRowsPerStatement);
    updates.onWritten = [&database](const QVariantList& values, int changed) {
        if (changed == values.size() / 2)
            return;
        for (qsizetype i = 0; i < values.size(); i += 2)
            if (!database.scalar(QStringLiteral("SELECT 1 FROM Items WHERE Itemcode = ?"), {values.at(i)}).isValid())
                throw db::DbError::other(
                    QStringLiteral("Item %1 no longer exists.").arg(values.at(i).toInt(), 4, 10, QLatin1Char('0')));
    };
    for (qsizetype i = 0; i < quantities.size(); ++i)
        if (lastOf.value(quantities.at(i).first) == i)
            updates.add({quantities.at(i).first, quantityValue(quantities.at(i).second)});
    updates.finish();
    database.announceChange(QStringLiteral("Items"));
    transaction.commit();
}

QVector<QPair<int, QString>> OpeningStock::stockLocations(db::Database& database)
{
    return stores::Location::byName(database, true);
}

} // namespace stock
