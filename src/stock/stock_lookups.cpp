/*
 * Runs the item look-up that starts from a typed code, returning at most kListRows items from that
 * code upwards.
 */
#include "stock/stock_lookups.h"

#include "platform/db/database.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace stock {

QVector<ItemRow> StockLookups::itemsFromCode(db::Database& database, const QString& typed)
{
    const QString text = typed.trimmed();
    // Nine digits at most keep toInt within range: 999999999 fits in an int, while a ten-digit
    // code such as 9999999999 would turn into 0 and list from the first item.
    static const QRegularExpression whole(QStringLiteral("^[+]?[0-9]{1,9}$"));
    if (!text.isEmpty() && !whole.match(text).hasMatch())
        return {};
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT i.Itemcode, i.ITEMNAME, u.Unit FROM Items i INNER JOIN Unit u ON u.UnitCode = i.UnitCode "
                       "WHERE i.Itemcode >= ? ORDER BY i.Itemcode LIMIT %1")
            .arg(purchasing::PurchaseLookups::kListRows),
        {text.isEmpty() ? 0 : text.toInt()});
    QVector<ItemRow> rows;
    while (query.next())
        rows.append({query.value(0).toInt(), query.value(1).toString().trimmed(), query.value(2).toString().trimmed()});
    return rows;
}

} // namespace stock
