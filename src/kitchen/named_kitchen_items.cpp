/*
 * Ties kitchen items named by number to the codes ShopItems stores, so that a save can lock them
 * and be refused when an item is gone or replaced. Each locking or refusing path first turns its
 * numbers into stored codes with one query, then hands those codes to the shared db checks. A save
 * may do this in two steps, locking first and passing the returned struct to the refusal later, or
 * in a single call. The last functions read stored lines' item numbers and build SQL for item
 * names.
 */
#include "kitchen/named_kitchen_items.h"

#include "platform/db/kept_rows.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/shown_entries.h"
#include "platform/db/sql_dialect.h"
#include "platform/db/stored_keys.h"

#include <QHash>

namespace kitchen {

namespace {

// The items' codes by their numbers: the lines hold the numbers; the items'
// codes, as stored ('0012'), are what a deletion locks; an item no longer
// stored is named by its number. One statement whatever the number of lines.
QHash<int, QString> codesOfNumbers(db::Database& database, const QVector<int>& itemNumbers)
{
    // A hash keeps one code per number: if rows '12' and '0012' both existed, the one read later
    // would stand for 12.
    QHash<int, QString> stored;
    for (const QVariantList& row :
         database
             .readAll(QStringLiteral("SELECT CAST(ItemCode AS INTEGER), ItemCode FROM ShopItems "
                                     "WHERE CAST(ItemCode AS INTEGER) IN (SELECT n FROM %1 k)")
                          .arg(database.dialect().numberList()),
                      {db::numberListValue(itemNumbers)})
             .rows)
        stored.insert(row.value(0).toInt(), row.value(1).toString());
    // Gives every number asked for an entry, so later lookups by these numbers find one. With 12
    // stored as '0012' and 15 gone, the result is 12 to '0012' and 15 to '15'.
    for (int number : itemNumbers)
        if (!stored.contains(number))
            stored.insert(number, QString::number(number));
    return stored;
}

db::NamedCodes namedItems(const QHash<int, QString>& codes, const QVector<int>& itemNumbers)
{
    db::NamedCodes named{QStringLiteral("ShopItems"), {}};
    for (int number : itemNumbers)
        named.keys << codes.value(number);
    return named;
}

} // namespace

NamedKitchenItems lockNamedKitchenItems(db::Database& database, const QVector<int>& itemNumbers)
{
    // The empty struct is a valid answer: the refusal taking it returns at once on empty numbers.
    if (itemNumbers.isEmpty())
        return {};
    NamedKitchenItems items{itemNumbers, codesOfNumbers(database, itemNumbers)};
    db::lockNamedCodes(database, {namedItems(items.codes, itemNumbers)});
    return items;
}

void refuseDeletedKitchenItems(db::Database& database, const NamedKitchenItems& items, const QString& notSaved,
                               const StoredKitchenItems& readStored)
{
    if (items.numbers.isEmpty())
        return;
    db::refuseDeletedCodes(database, {namedItems(items.codes, items.numbers)}, notSaved, [&] {
        QVariantList kept;
        // Stored lines must be spelled as the named keys are, or a kept item would not match: 12
        // becomes '0012' through the same hash. A number the save doesn't name isn't in the hash
        // and falls back to its digits.
        for (int number : readStored())
            kept << items.codes.value(number, QString::number(number));
        return QVector<QVariantList>{kept};
    });
}

void refuseDeletedKitchenItems(db::Database& database, const QVector<int>& itemNumbers, const QString& notSaved,
                               const StoredKitchenItems& readStored)
{
    if (!itemNumbers.isEmpty())
        refuseDeletedKitchenItems(database, NamedKitchenItems{itemNumbers, codesOfNumbers(database, itemNumbers)},
                                  notSaved, readStored);
}

void refuseReplacedKitchenItems(db::Database& database, const QVector<ShownKitchenItem>& items,
                                const QString& notSaved)
{
    if (items.isEmpty())
        return;
    QVector<int> numbers;
    for (const ShownKitchenItem& item : items)
        numbers << item.number;
    // An item is locked and read by its code as stored ('0012').
    const QHash<int, QString> codes = codesOfNumbers(database, numbers);
    QVector<db::ShownEntry> shown;
    for (const ShownKitchenItem& item : items)
        shown << db::ShownEntry{QStringLiteral("ShopItems"), codes.value(item.number), item.name};
    db::refuseReplacedEntries(database, shown, notSaved);
}

QVector<int> storedKitchenItems(db::Database& database, const QString& table, const QString& column,
                                const QString& where, const QVariantList& params)
{
    QVector<int> numbers;
    for (const QVariant& number : db::storedCodes(database, table, column, where, params))
        numbers << number.toInt();
    return numbers;
}

QString notedKitchenItemNameSql(const QString& numberExpression)
{
    // MAX keeps the subquery to a single value when several deletions noted the same number, and
    // NULLIF turns blank names into NULL so that MAX passes over them.
    return QStringLiteral("(SELECT MAX(NULLIF(trim(d.sCodeName), '')) FROM DeletedCodes d WHERE d.sCodeTable = "
                          "'shopitems' AND %1 = %2)")
        .arg(db::numberSpelledSql(QStringLiteral("d.sCodeKey")), numberExpression);
}

QString kitchenItemNameSql(const QString& numberExpression)
{
    return db::codeNameOrGoneSql(QStringLiteral("ShopItems"), QStringLiteral("i.ItemName"), QStringLiteral("i.ItemCode"),
                                 numberExpression);
}

} // namespace kitchen
