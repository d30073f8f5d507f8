/*
 * Keeps the stores items and supplies the lists that item windows choose from. The constructor
 * describes the table to the base, including the column that holds each name's search key;
 * LoadFields and rowValues carry a row into the fields and back. The static functions only build
 * queries with their bound values and leave running them to the caller.
 */
#include "stores/items.h"

#include "platform/db/database.h"
#include "platform/db/sql_dialect.h"

namespace stores {

Items::Items(db::Database& database)
    : StoresRecord(database, StoresTable{QStringLiteral("Items"),
                                         QStringLiteral("Itemcode"),
                                         {QStringLiteral("ItemName")},
                                         QStringLiteral("Class.Items"),
                                         {QStringLiteral("Itemcode"), QStringLiteral("ITEMNAME"), QStringLiteral("Rate"),
                                          QStringLiteral("Tax"), QStringLiteral("GroupCode"),
                                          QStringLiteral("UnitCode"), QStringLiteral("Cons")},
                                         false,
                                         false,
                                         {{QStringLiteral("GroupCode"), QStringLiteral("CategoryGroup")},
                                          {QStringLiteral("UnitCode"), QStringLiteral("Unit")}},
                                         {QStringLiteral("ItemNameKey"), QStringLiteral("ITEMNAME")}})
{
    OpenRecordset();
}

void Items::Clear()
{
    setCode(0);
    m_name.clear();
    m_rate = Decimal();
    m_tax = platform::Money();
    // 0 means no group chosen, and the same holds for the unit below.
    m_group = 0;
    m_unit = 0;
    // A new item starts as not consumable, matching the member's initial value.
    m_cons = QStringLiteral("N");
}

void Items::LoadFields()
{
    setCode(column(QStringLiteral("Itemcode")).toInt());
    m_name = column(QStringLiteral("ITEMNAME")).toString();
    m_rate = Decimal::fromValue(column(QStringLiteral("Rate")));
    m_tax = platform::Money::fromValue(column(QStringLiteral("Tax")));
    m_group = column(QStringLiteral("GroupCode")).toInt();
    m_unit = column(QStringLiteral("UnitCode")).toInt();
    m_cons = column(QStringLiteral("Cons")).toString();
}

QVariantList Items::rowValues() const
{
    // The order is that of the constructor's column list, not of the member declarations; a column
    // added there needs its value at the same place here.
    return {Code(), m_name, m_rate.toSqlValue(), m_tax.toSqlValue(), m_group, m_unit, m_cons};
}

void Items::deleteDependents(int code)
{
    // Stock rows refer to the item by its code and would otherwise be left behind. An item without
    // stock is no special case: the statement then removes nothing.
    database().exec(QStringLiteral("DELETE FROM LocationwiseStock WHERE ItemCode = ?"), {code});
    database().announceChange(QStringLiteral("LocationwiseStock"));
}

db::BoundQuery Items::nameSearch(db::Database& database, const QString& typed)
{
    const QString text = typed.trimmed();
    // Blank text also changes the order: the full list comes by code, while a search comes by
    // name.
    if (text.isEmpty())
        return codeList();
    // The keys beginning with the text's key lie between that key and the key
    // followed by the last character there is: one range of ix_items_name_key,
    // which LIKE narrows to the exact ones. An item written without its key
    // (by other means than the save) is found by its name itself.
    const db::SqlDialect& dialect = database.dialect();
    const QString key = dialect.byCode(QStringLiteral("ItemNameKey"));
    const QString pattern = db::literalPrefixPattern(text);
    // The four values bind in the order of the question marks: lower bound, upper bound, then the
    // pattern once for each half. The two QChars are the surrogate pair for U+10FFFF, so "bol"
    // searches from the key of "bol" to the key of "bol" followed by that character. UNION ALL
    // cannot list an item twice, since the first half needs a key and the second needs it to be
    // NULL. Itemcode settles the order of equal names.
    return {QStringLiteral("SELECT Itemcode, ITEMNAME FROM ("
                           "SELECT Itemcode, ITEMNAME, ItemNameKey AS namekey FROM Items "
                           "WHERE %1 >= name_key(?) AND %1 <= name_key(?) AND ItemNameKey LIKE name_key(?) ESCAPE '\\' "
                           "UNION ALL SELECT Itemcode, ITEMNAME, name_key(ITEMNAME) FROM Items "
                           "WHERE ItemNameKey IS NULL AND name_key(ITEMNAME) LIKE name_key(?) ESCAPE '\\') found "
                           "ORDER BY %2, Itemcode")
                .arg(key, dialect.nameOrder(QStringLiteral("ITEMNAME"), Qt::AscendingOrder, QStringLiteral("namekey"))),
            {text, text + QChar(0xDBFF) + QChar(0xDFFF), pattern, pattern}};
}

db::BoundQuery Items::groupList(db::Database& database)
{
    // 'I' is the flag that Group reads as Services, so groups of 'P' categories do not appear in
    // this list.
    return {QStringLiteral("SELECT GroupCode, Description FROM CategoryGroup WHERE CategoryCode IN "
                           "(SELECT CategoryCode FROM Category WHERE Flag = 'I') ORDER BY %1, GroupCode")
                .arg(database.dialect().nameOrder(QStringLiteral("Description"))),
            {}};
}

db::BoundQuery Items::codeList()
{
    return {QStringLiteral("SELECT Itemcode, ITEMNAME FROM Items ORDER BY Itemcode"), {}};
}

} // namespace stores
