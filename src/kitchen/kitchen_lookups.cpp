/*
 * Reads ShopItems for the item lists and entry boxes of the kitchen windows. The two list queries
 * share one row reader and one choice of unit column, and both give an item's code as an integer.
 * A caller that picks a row passes that integer to codeText for the text as stored, and to
 * defaultRate for a proposed price. Nothing is kept between calls.
 */
#include "kitchen/kitchen_lookups.h"

#include "platform/ui/typed_number.h"
#include "stores/decimal.h"

#include "platform/db/database.h"

#include <QSqlQuery>

namespace kitchen {

using purchasing::ItemRow;

namespace {

// The query must select code, name and unit in that order; a unit missing from the left join comes
// out as an empty text.
QVector<ItemRow> readItems(QSqlQuery& query)
{
    QVector<ItemRow> rows;
    while (query.next() && rows.size() < purchasing::PurchaseLookups::kListRows)
        rows.append({query.value(0).toInt(), query.value(1).toString().trimmed(), query.value(2).toString().trimmed()});
    return rows;
}

QString unitColumn(bool shortUnit)
{
    return shortUnit ? QStringLiteral("u.Unit") : QStringLiteral("u.Description");
}

} // namespace

QVector<ItemRow> KitchenLookups::itemsFromCode(db::Database& database, const QString& typed, bool shortUnit)
{
    // A code that is no number lists nothing; a blank one lists from the first.
    const std::optional<int> from = typed.trimmed().isEmpty() ? 0 : ui::typedIdOf(typed);
    if (!from)
        return {};
    // The cast makes both the test and the order numeric: '0012' counts as 12, so typing 5 lists
    // it, and after an item coded '9'.
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT CAST(i.ItemCode AS INTEGER), i.ItemName, %1 FROM ShopItems i "
                       "LEFT JOIN Unit u ON u.UnitCode = i.UnitCode WHERE CAST(i.ItemCode AS INTEGER) >= ? "
                       "ORDER BY CAST(i.ItemCode AS INTEGER)")
            .arg(unitColumn(shortUnit)),
        {*from});
    return readItems(query);
}

QVector<ItemRow> KitchenLookups::itemsByName(db::Database& database, const QString& typed, bool shortUnit)
{
    // Only a column name and an order clause are put into the SQL text; what the user typed goes
    // in as a bound parameter.
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT CAST(i.ItemCode AS INTEGER), i.ItemName, %1 FROM ShopItems i "
                       "LEFT JOIN Unit u ON u.UnitCode = i.UnitCode WHERE name_key(i.ItemName) LIKE name_key(?) ESCAPE '\\' "
                       "ORDER BY %2, i.ItemCode")
            .arg(unitColumn(shortUnit), database.dialect().nameOrder(QStringLiteral("i.ItemName"))),
        {db::literalPrefixPattern(typed.trimmed())});
    return readItems(query);
}

QString KitchenLookups::codeText(db::Database& database, qint64 itemNo)
{
    // Codes '12' and '0012' share the number 12; MIN settles on one text. With no match it gives
    // NULL, hence an empty text.
    return database
        .scalar(QStringLiteral("SELECT MIN(ItemCode) FROM ShopItems WHERE CAST(ItemCode AS INTEGER) = ?"), {itemNo})
        .toString()
        .trimmed();
}

platform::Money KitchenLookups::defaultRate(db::Database& database, qint64 itemNo)
{
    // The inner join finds no row for an item without a unit, so its proposed rate is zero, as for
    // an unknown item.
    QSqlQuery query = database.exec(QStringLiteral("SELECT i.CostPrice, u.Conversion FROM ShopItems i "
                                                   "JOIN Unit u ON u.UnitCode = i.UnitCode "
                                                   "WHERE CAST(i.ItemCode AS INTEGER) = ?"),
                                    {itemNo});
    if (!query.next())
        return platform::Money();
    // A cost price of 12.50 with a conversion of 10 proposes 125.00.
    const stores::Decimal rate = stores::Decimal::fromValue(query.value(0)).times(stores::Decimal::fromValue(query.value(1)));
    bool ok = false;
    const platform::Money money = platform::Money::fromText(rate.toString(2), &ok);
    return ok ? money : platform::Money();
}

} // namespace kitchen
