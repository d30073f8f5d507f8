#include "purchasing/note_reading.h"

#include "stores/stock_quantities.h"
#include "platform/db/database.h"

#include <QSqlQuery>
#include <QVariant>

namespace purchasing {

QVector<QuantityLine> quantityLinesOf(db::Database& database, const QString& linesSql, int number)
{
    QSqlQuery rows = database.exec(linesSql, {number});
    QVector<QuantityLine> lines;
    while (rows.next())
        lines.append({rows.value(0).toInt(), rows.value(1).toString().trimmed(), rows.value(2).toString().trimmed(),
                      stock::quantityOf(rows.value(3))});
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
