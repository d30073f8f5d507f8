#pragma once

// How the notes of the stores and of the kitchen (issues, quantity transfer
// notes, consumption notes) and the lines of purchase documents are read back.

#include "platform/db/database_fwd.h"
#include "purchasing/quantity_line.h"

#include <QDate>
#include <QString>
#include <QVector>

class QSqlQuery;

namespace purchasing {

// The item and quantity of the query's current row: its first four columns
// give the item's code, its name, its unit and the quantity, in that order; a
// deleted item's name and unit are empty.
QuantityLine quantityLineOf(const QSqlQuery& row);

// The name of the vendor (joined as v) or the item (joined as i) a stored row
// names in `keyExpression`, or the words of one gone under an earlier release.
QString vendorNameSql(const QString& keyExpression);
QString itemNameSql(const QString& keyExpression);

// The lines the query selects for a note's number, each row read by quantityLineOf.
QVector<QuantityLine> quantityLinesOf(db::Database& database, const QString& linesSql, int number);

// The numbers of the notes the query selects for a day, in its order.
QVector<int> noteNumbersOn(db::Database& database, const QString& numbersSql, const QDate& day);

} // namespace purchasing
