/*
 * Reads, writes and checks the kitchen's item rows. The table description, LoadFields and
 * rowValues work as a set: values come in by column name and go out as a plain list in the order
 * of the described columns. checkWrite guards the opening stock under the item lock that saving a
 * consumption note also takes. The static functions need no loaded record: they test a code or
 * build the queries for the code search and the choice lists.
 */
#include "kitchen/kitchen_item_record.h"

#include "kitchen/kitchen_stock.h"
#include "platform/db/database.h"
#include "stores/save_refused.h"
#include "stores/stock_floor.h"

namespace kitchen {

namespace {

// The value columns stand in the order in which rowValues lists its values; a column added,
// dropped or moved here needs the same change there.
stores::StoresTable shopItemsTable()
{
    stores::StoresTable table{QStringLiteral("ShopItems"),
                              QStringLiteral("ItemCode"),
                              {QStringLiteral("ItemCode")},
                              QStringLiteral("Class.Items"),
                              {QStringLiteral("ItemCode"), QStringLiteral("ItemName"), QStringLiteral("Description"),
                               QStringLiteral("Rate"), QStringLiteral("TaxId"), QStringLiteral("GroupCode"),
                               QStringLiteral("UnitCode"), QStringLiteral("CostPrice"),
                               QStringLiteral("OpeningStock"), QStringLiteral("nKGST"), QStringLiteral("nAST"),
                               QStringLiteral("nCST"), QStringLiteral("nST"), QStringLiteral("Service")}};
    table.textKey = true;
    table.namedCodes = {{QStringLiteral("GroupCode"), QStringLiteral("CategoryGroup")},
                        {QStringLiteral("UnitCode"), QStringLiteral("Unit")}};
    return table;
}

} // namespace

ShopItems::ShopItems(db::Database& database) : StoresRecord(database, shopItemsTable())
{
    // Called here because during the base constructor a virtual call would not yet reach this
    // class's overrides, such as LoadFields.
    OpenRecordset();
}

void ShopItems::Clear()
{
    setCodeText(QStringLiteral("0"));
    m_name.clear();
    m_description.clear();
    m_rate = Money();
    m_tax = 0;
    m_group = 0;
    m_unit = 0;
}

void ShopItems::LoadFields()
{
    setCodeText(column(QStringLiteral("ItemCode")).toString());
    m_name = column(QStringLiteral("ItemName")).toString();
    m_description = column(QStringLiteral("Description")).toString();
    m_rate = Money::fromValue(column(QStringLiteral("Rate")));
    m_costPrice = Money::fromValue(column(QStringLiteral("CostPrice")));
    m_tax = column(QStringLiteral("TaxId")).toInt();
    m_openingStock = Decimal::fromValue(column(QStringLiteral("OpeningStock")));
    m_group = column(QStringLiteral("GroupCode")).toInt();
    m_unit = column(QStringLiteral("UnitCode")).toInt();
    m_kgst = Money::fromValue(column(QStringLiteral("nKGST")));
    m_ast = Money::fromValue(column(QStringLiteral("nAST")));
    m_cst = Money::fromValue(column(QStringLiteral("nCST")));
    m_st = Money::fromValue(column(QStringLiteral("nST")));
    // The letter is trimmed first, so a padded 'S ' still counts as a service; any other value,
    // null included, reads as "0".
    m_service = column(QStringLiteral("Service")).toString().trimmed() == QLatin1String("S") ? QStringLiteral("1")
                                                                                             : QStringLiteral("0");
}

QVariantList ShopItems::rowValues() const
{
    const QString letter = m_service == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("G");
    return {CodeText(),
            m_name,
            m_description,
            m_rate.toSqlValue(),
            m_tax,
            m_group,
            m_unit,
            m_costPrice.toSqlValue(),
            m_openingStock.toString(3),
            m_kgst.toSqlValue(),
            m_ast.toSqlValue(),
            m_cst.toSqlValue(),
            m_st.toSqlValue(),
            letter};
}

void ShopItems::checkWrite(bool adding)
{
    // Stock is counted by number, so '0012' locks item 12. The lock comes before any figure is
    // read: a consumption note saved at another workstation could otherwise use up the stock this
    // check counts on.
    const int number = CodeText().trimmed().toInt();
    KitchenStock::lockItems(database(), {number});
    if (!adding) {
        // A kept or raised opening stock leaves every day as covered as it was.
        const Decimal stored = Decimal::fromValue(
            database().scalar(QStringLiteral("SELECT OpeningStock FROM ShopItems WHERE ItemCode = ?"), {CodeText()}));
        if (!(m_openingStock < stored))
            return;
    }
    // An invalid date means that no day falls short. With a stored opening stock of 10, 8 used and
    // nothing bought, lowering it to 6 would leave -2 and is refused; raising it to 12 has already
    // returned above.
    if (const QDate day = KitchenStock::firstShortDay(database(), number, m_openingStock); day.isValid())
        throw stores::SaveRefused(
            QStringLiteral("The kitchen's stock of item %1 (%2) would fall below zero on %3: part of the opening stock "
                           "has been used since. The item is not saved.")
                .arg(CodeText().trimmed(), m_name.trimmed(), day.toString(QStringLiteral("dd/MM/yyyy"))));
}

bool ShopItems::isValidCode(const QString& code)
{
    // Nine digits keep the number within an int: 999999999 is below 2147483647, so toInt cannot
    // overflow. Only 0 to 9 pass; a sign, an inner blank or a digit of another script is refused.
    const QString text = code.trimmed();
    if (text.isEmpty() || text.size() > 9)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool ShopItems::codeInUse(db::Database& database, const QString& code)
{
    // The kitchen counts stock by the code's number: '12' and '0012' are one item.
    const QString text = code.trimmed();
    // A code that is no digit string has no number to go by, so it is matched as text.
    if (!isValidCode(text))
        return database.scalar(QStringLiteral("SELECT COUNT(*) FROM ShopItems WHERE ItemCode = ?"), {text}).toInt() > 0;
    return database
               .scalar(QStringLiteral("SELECT COUNT(*) FROM ShopItems WHERE CAST(ItemCode AS INTEGER) = ?"), {text.toInt()})
               .toInt()
        > 0;
}

db::BoundQuery ShopItems::codeSearch(const QString& typed)
{
    // The doubled backslash reaches the SQL as a single one.
    return {QStringLiteral("SELECT ItemCode, ItemName FROM ShopItems WHERE ItemCode LIKE ? ESCAPE '\\' ORDER BY ItemCode"),
            {db::literalPrefixPattern(typed)}};
}

db::BoundQuery ShopItems::groupList(db::Database& database)
{
    // Groups whose category is gone are left out. GroupCode settles the order of equal
    // descriptions.
    return {QStringLiteral("SELECT GroupCode, Description FROM CategoryGroup WHERE CategoryCode IN "
                           "(SELECT CategoryCode FROM Category) ORDER BY %1, GroupCode")
                .arg(database.dialect().nameOrder(QStringLiteral("Description"))),
            {}};
}

db::BoundQuery ShopItems::unitList(db::Database& database)
{
    return {QStringLiteral("SELECT UnitCode, Description FROM Unit ORDER BY %1, UnitCode").arg(database.dialect().nameOrder(QStringLiteral("Description"))), {}};
}

db::BoundQuery ShopItems::taxGroupList()
{
    return {QStringLiteral("SELECT nTaxID, nTaxPercentage FROM TaxGroup ORDER BY nTaxID"), {}};
}

} // namespace kitchen
