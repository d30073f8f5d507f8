#include "kitchen/named_kitchen_items.h"

#include "platform/db/kept_rows.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/sql_dialect.h"

#include <QHash>

namespace kitchen {

void refuseDeletedKitchenItems(db::Database& database, const QVector<int>& itemNumbers, const QString& notSaved,
                               const QVector<int>& storedNumbers)
{
    if (itemNumbers.isEmpty())
        return;
    // The lines hold the numbers; the items' codes, as stored ('0012'), are
    // what a deletion locks. One statement whatever the number of lines.
    QHash<int, QString> stored;
    for (const QVariantList& row :
         database
             .readAll(QStringLiteral("SELECT CAST(ItemCode AS INTEGER), ItemCode FROM ShopItems "
                                     "WHERE CAST(ItemCode AS INTEGER) IN (SELECT n FROM %1 k)")
                          .arg(database.dialect().numberList()),
                      {db::numberListValue(itemNumbers)})
             .rows)
        stored.insert(row.value(0).toInt(), row.value(1).toString());
    // An item no longer stored is named by its number.
    QVariantList codes;
    for (int number : itemNumbers)
        codes << stored.value(number, QString::number(number));
    QVariantList kept;
    for (int number : storedNumbers)
        kept << stored.value(number, QString::number(number));
    db::refuseDeletedCodes(database, {{QStringLiteral("ShopItems"), codes, kept}}, notSaved);
}

QVector<int> storedKitchenItems(db::Database& database, const QString& table, const QString& column,
                                const QString& where, const QVariantList& params)
{
    QVector<int> numbers;
    for (const QVariant& number : db::storedCodes(database, table, column, where, params))
        numbers << number.toInt();
    return numbers;
}

QString kitchenItemNameSql(const QString& numberExpression)
{
    return db::codeNameOrGoneSql(QStringLiteral("ShopItems"), QStringLiteral("i.ItemName"), QStringLiteral("i.ItemCode"),
                                 numberExpression);
}

} // namespace kitchen
