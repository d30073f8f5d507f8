/*
 * Answers the purchase windows' look-ups with queries on vendors, items and departments. Both item
 * searches start from one shared SELECT, let itemConditions append the common filters, and read
 * their rows through itemRows. The SQL text and the value list grow side by side, because the
 * placeholders are filled by position. Nothing is remembered between calls, and a look-up without
 * a match gives an empty list, an empty optional or a zero rate.
 */
#include "purchasing/purchase_lookups.h"

#include "platform/db/database.h"
#include "platform/ui/typed_number.h"

#include <QSqlQuery>

namespace purchasing {

namespace {

// The conditions every item look-up shares: the items not on the document,
// and with an order only the order's items.
QString itemConditions(const QVector<int>& leaveOut, int orderId, QVariantList& values)
{
    // Each clause starts with AND, so the caller's SQL must already hold a first condition. The
    // values go to the end of the list, after those the caller bound for its own condition.
    QString sql;
    // An empty list adds no clause, since NOT IN () with nothing inside is not valid SQL
    // everywhere.
    if (!leaveOut.isEmpty()) {
        sql += QStringLiteral(" AND i.Itemcode NOT IN (") + db::placeholders(leaveOut.size()) + QStringLiteral(")");
        for (int code : leaveOut)
            values << code;
    }
    if (orderId != 0) {
        sql += QStringLiteral(" AND i.Itemcode IN (SELECT ItemCode FROM PurchaseOrderDet WHERE POrderID = ?)");
        values << orderId;
    }
    return sql;
}

QVector<ItemRow> itemRows(db::Database& database, const QString& sql, const QVariantList& values)
{
    QSqlQuery query = database.exec(sql, values);
    QVector<ItemRow> rows;
    while (query.next())
        rows.append({query.value(0).toInt(), query.value(1).toString().trimmed(), query.value(2).toString().trimmed()});
    return rows;
}

// Ends in WHERE, so a condition has to follow directly. The column order is the one itemRows reads
// by position, and the inner join drops an item whose unit has no row.
const QString kItemSelect = QStringLiteral(
    "SELECT i.Itemcode, i.ITEMNAME, u.Description FROM Items i INNER JOIN Unit u ON u.UnitCode = i.UnitCode WHERE ");

} // namespace

std::optional<VendorRow> PurchaseLookups::vendor(db::Database& database, int id)
{
    QSqlQuery query = database.exec(QStringLiteral("SELECT VendorID, VendorName, VendorAddress FROM Vendor WHERE VendorID = ?"), {id});
    if (!query.next())
        return std::nullopt;
    return VendorRow{query.value(0).toInt(), query.value(1).toString().trimmed(), query.value(2).toString()};
}

QVector<VendorRow> PurchaseLookups::vendorsByName(db::Database& database, const QString& prefix)
{
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT VendorID, VendorName, VendorAddress FROM Vendor "
                       "WHERE name_key(VendorName) LIKE name_key(?) ESCAPE '\\' ORDER BY VendorID LIMIT %1")
            .arg(kListRows),
        {db::literalPrefixPattern(prefix)});
    QVector<VendorRow> rows;
    while (query.next())
        rows.append({query.value(0).toInt(), query.value(1).toString().trimmed(), query.value(2).toString()});
    return rows;
}

QVector<VendorRow> PurchaseLookups::vendorsByCodeOrName(db::Database& database, const QString& typed)
{
    bool number = false;
    const int id = typed.trimmed().toInt(&number);
    // "12" looks up vendor 12 alone, while "12A" or a blank text goes on as the beginning of a
    // name. A number too large for int also fails the conversion and is searched as a name.
    if (!number)
        return vendorsByName(database, typed);
    QVector<VendorRow> rows;
    if (const std::optional<VendorRow> row = vendor(database, id))
        rows.append(*row);
    return rows;
}

QVector<ItemRow> PurchaseLookups::itemsFromCode(db::Database& database, const QString& typed,
                                                const QVector<int>& leaveOut, int orderId)
{
    // A code that is no number lists nothing; a blank one lists from the first.
    const std::optional<int> from = typed.trimmed().isEmpty() ? 0 : ui::typedIdOf(typed);
    if (!from)
        return {};
    QVariantList values{*from};
    QString sql = kItemSelect + QStringLiteral("i.Itemcode >= ?") + itemConditions(leaveOut, orderId, values)
        + QStringLiteral(" ORDER BY i.Itemcode LIMIT %1").arg(kListRows);
    return itemRows(database, sql, values);
}

QVector<ItemRow> PurchaseLookups::itemsByName(db::Database& database, const QString& typed,
                                              const QVector<int>& leaveOut, bool wholeName, int orderId)
{
    QVariantList values;
    QString sql = kItemSelect;
    if (wholeName) {
        // Trailing blanks are cut on both sides, so a stored name padded with blanks still equals
        // the typed one.
        sql += QStringLiteral("name_key(rtrim(i.ITEMNAME)) = name_key(rtrim(?))");
        values << typed.trimmed();
    } else {
        sql += QStringLiteral("name_key(i.ITEMNAME) LIKE name_key(?) ESCAPE '\\'");
        values << db::literalPrefixPattern(typed);
    }
    // Called only after the name is in the list, so the name stays the first bound value. The item
    // code breaks ties between equal names and keeps the order of the rows stable.
    sql += itemConditions(leaveOut, orderId, values)
        + QStringLiteral(" ORDER BY %1, i.Itemcode LIMIT %2").arg(database.dialect().nameOrder(QStringLiteral("i.ITEMNAME"))).arg(kListRows);
    return itemRows(database, sql, values);
}

Money PurchaseLookups::defaultRate(db::Database& database, int itemCode)
{
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT i.Rate, u.Conversion FROM Items i INNER JOIN Unit u ON u.UnitCode = i.UnitCode "
                       "WHERE i.Itemcode = ?"),
        {itemCode});
    if (!query.next() || query.value(0).isNull() || query.value(1).isNull())
        return Money();
    // The product is formed in Decimal and brought to money last, so only the result is rounded: a
    // rate of 1.25 with a conversion of 12 gives 15.00.
    const Decimal rate = Decimal::fromValue(query.value(0)).times(Decimal::fromValue(query.value(1)));
    return Money::fromTextRounded(rate.toString(4));
}

QVector<SectionRow> PurchaseLookups::sections(db::Database& database)
{
    QSqlQuery query = database.exec(QStringLiteral("SELECT tsectionid, tsectionname FROM section ORDER BY %1, tsectionid")
                                        .arg(database.dialect().nameOrder(QStringLiteral("tsectionname"))));
    QVector<SectionRow> rows;
    while (query.next())
        rows.append({query.value(0).toInt(), query.value(1).toString().trimmed()});
    return rows;
}

} // namespace purchasing
