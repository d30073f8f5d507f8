/*
 * Turns query rows into quantity lines and note numbers, and builds the SQL for names that may
 * belong to deleted entries. The callers supply the SQL, with one placeholder for the note's
 * number or the day, and its columns are read by position.
 */
#include "purchasing/note_reading.h"

#include "stores/stock_quantities.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"

#include <QSqlQuery>
#include <QVariant>

namespace purchasing {

QuantityLine quantityLineOf(const QSqlQuery& row)
{
    // A NULL name or unit, as an outer join gives for a deleted item, reads as an empty text.
    return {row.value(0).toInt(), row.value(1).toString().trimmed(), row.value(2).toString().trimmed(),
            stock::quantityOf(row.value(3))};
}

QString vendorNameSql(const QString& keyExpression)
{
    return db::codeNameOrGoneSql(QStringLiteral("Vendor"), QStringLiteral("v.VendorName"), QStringLiteral("v.VendorID"),
                                 keyExpression);
}

QString itemNameSql(const QString& keyExpression)
{
    return db::codeNameOrGoneSql(QStringLiteral("Items"), QStringLiteral("i.ITEMNAME"), QStringLiteral("i.Itemcode"),
                                 keyExpression);
}

QVector<QuantityLine> quantityLinesOf(db::Database& database, const QString& linesSql, int number)
{
    QSqlQuery rows = database.exec(linesSql, {number});
    QVector<QuantityLine> lines;
    // No rows give an empty result, not an error, so a note that does not exist looks like one
    // without lines.
    while (rows.next())
        lines.append(quantityLineOf(rows));
    return lines;
}

QVector<int> noteNumbersOn(db::Database& database, const QString& numbersSql, const QDate& day)
{
    QSqlQuery rows = database.exec(numbersSql, {day});
    QVector<int> numbers;
    while (rows.next())
        numbers << rows.value(0).toInt();
    return numbers;
}

} // namespace purchasing
