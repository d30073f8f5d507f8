#include "stores/items.h"

#include "platform/db/database.h"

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
                                          {QStringLiteral("UnitCode"), QStringLiteral("Unit")}}})
{
    OpenRecordset();
}

void Items::Clear()
{
    setCode(0);
    m_name.clear();
    m_rate = Decimal();
    m_tax = platform::Money();
    m_group = 0;
    m_unit = 0;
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
    return {Code(), m_name, m_rate.toSqlValue(), m_tax.toSqlValue(), m_group, m_unit, m_cons};
}

void Items::deleteDependents(int code)
{
    database().exec(QStringLiteral("DELETE FROM LocationwiseStock WHERE ItemCode = ?"), {code});
    database().announceChange(QStringLiteral("LocationwiseStock"));
}

db::BoundQuery Items::nameSearch(db::Database& database, const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return codeList();
    return {QStringLiteral("SELECT Itemcode, ITEMNAME FROM Items WHERE name_key(ITEMNAME) LIKE name_key(?) ESCAPE '\\' "
                           "ORDER BY %1, Itemcode")
                .arg(database.dialect().nameOrder(QStringLiteral("ITEMNAME"))),
            {db::literalPrefixPattern(text)}};
}

db::BoundQuery Items::groupList(db::Database& database)
{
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
