/*
 * Stores, deletes, reads and reports purchase orders, each a header row with its detail rows.
 * Saving and removing run inside a transaction, taking locks and checking references before the
 * rows are touched, so a refusal leaves the stored order as it was. Reading gathers the header,
 * the lines and the invoice made from the order into one PurchaseOrderData, which the window shows
 * and hands back for saving. The mend check uses that same reading to work out a new grand total
 * and writes it with the header arguments a save uses.
 */
#include "purchasing/purchase_order.h"

#include "purchasing/note_reading.h"
#include "purchasing/shown_lines.h"
#include "stores/stock_quantities.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/procedures.h"
#include "platform/db/transaction.h"
#include "platform/report/report_data.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <limits>

namespace purchasing {

namespace {

// Both header procedures take these four values by position. The number comes separately because a
// new order still carries 0 in its data when its number has just been drawn.
QVariantList headerArguments(int number, const PurchaseOrderData& order)
{
    return {number, order.date, order.vendorId, order.grandTotal.toString()};
}

// The first form that fits wins, so the order of the forms decides ambiguous texts: "03/04/2024"
// is 4 March, while "25/12/2024" has no month 25 and falls through to the last form as 25
// December. A text fitting none gives an invalid date, which reportRows turns into an error.
QDate reportDate(const QString& text)
{
    for (const char* format : {"MM/dd/yyyy", "yyyy-MM-dd", "dd/MM/yyyy"}) {
        const QDate date = QDate::fromString(text.trimmed(), QString::fromLatin1(format));
        if (date.isValid())
            return date;
    }
    return {};
}

} // namespace

// Checks come first, then the header, then the lines. A stored order is not compared line by line:
// its old lines are deleted and the given ones inserted, so a line dropped in the window
// disappears from the table too. An exception on the way leaves none of this behind, as it is one
// transaction.
int PurchaseOrder::save(db::Database& database, const PurchaseOrderData& order)
{
    QVariantList items;
    QVariantList departments;
    for (const OrderLine& line : order.lines) {
        items << line.itemCode;
        departments << line.deptId;
    }
    return db::runInTransaction(database, [&] {
        // The lines' items and departments stay until the order is stored:
        // their deletion takes the same locks. The vendor is kept by the
        // schema. An order saved again keeps those its lines name already as
        // they stand, gone under an earlier release or not, read under those
        // locks.
        const auto stored = [&](const QString& column) {
            // A new order has no stored lines, so there are no codes to excuse and its items and
            // departments must exist.
            return order.number == 0 ? QVariantList()
                                     : db::storedCodes(database, QStringLiteral("PurchaseOrderDet"), column,
                                                       QStringLiteral("POrderID = ?"), {order.number});
        };
        db::refuseDeletedCodes(database,
                               {{QStringLiteral("Items"), items}, {QStringLiteral("section"), departments}},
                               QStringLiteral("the purchase order is not saved."), [&] {
                                   // The two lists stand in the same order as the tables named
                                   // above: items first, then departments.
                                   return QVector<QVariantList>{stored(QStringLiteral("ItemCode")),
                                                                stored(QStringLiteral("DeptID"))};
                               });
        // The vendor, the items and the departments are still those the
        // window showed: a number deleted meanwhile may have been given again.
        QVector<db::ShownEntry> shown{shownVendor(order.vendorId, order.vendorName)};
        for (const OrderLine& line : order.lines)
            shown << db::ShownEntry{QStringLiteral("section"), line.deptId, line.deptName};
        // Comes after the check for deleted codes, so the entries compared here are already held
        // by its locks.
        db::refuseReplacedEntries(database, shown + shownItems(order.lines),
                                  QStringLiteral("the purchase order is not saved."));
        int number = order.number;
        if (number == 0) {
            // The upper limit is that of a 32-bit integer, 2147483647, since the number is
            // returned as int.
            number = db::nextId(database, QStringLiteral("PurchaseOrderHdr"), QStringLiteral("POrderID"),
                                std::numeric_limits<qint32>::max());
            db::callProcedure(database, QStringLiteral("sp_PURORDERINSHDR"), headerArguments(number, order));
        } else {
            db::callProcedure(database, QStringLiteral("sp_PURORDERUPDHDR"), headerArguments(number, order));
            // Must come before the inserts below, which would otherwise add the lines a second
            // time.
            database.exec(QStringLiteral("DELETE FROM PurchaseOrderDet WHERE POrderID = ?"), {number});
        }
        for (const OrderLine& line : order.lines)
            db::callProcedure(database, QStringLiteral("sp_PURORDERINSDET"),
                              {number, line.itemCode, quantityText(line.qty), line.rate.toString(), line.accno, line.deptId});
        return number;
    });
}

void PurchaseOrder::remove(db::Database& database, int number)
{
    db::runInTransaction(database, [&] {
        // An order an invoice was made from stays; an invoice being made from
        // it at another workstation holds the order's lock until it is stored.
        // Its own lines go before the look for others naming it.
        db::holdCodeForDeletion(database, QStringLiteral("PurchaseOrderHdr"), number);
        database.exec(QStringLiteral("DELETE FROM PurchaseOrderDet WHERE POrderID = ?"), {number});
        // A refusal here is thrown out of the transaction, which also brings back the lines
        // deleted just above.
        db::refuseCodeInUse(database, QStringLiteral("PurchaseOrderHdr"), number);
        database.exec(QStringLiteral("DELETE FROM PurchaseOrderHdr WHERE POrderID = ?"), {number});
        database.announceChange(QStringLiteral("PurchaseOrderHdr"));
    });
}

// Reads the header, then the lines, then the invoice number. The left joins keep a header or a
// line whose vendor, item, unit or department has no row any more; inner joins would make it
// vanish from the order.
std::optional<PurchaseOrderData> PurchaseOrder::find(db::Database& database, int number)
{
    // A vendor, an item or a department gone under an earlier release is
    // named by its words; the order is saved again naming it as it stands.
    QSqlQuery header = database.exec(
        QStringLiteral("SELECT h.POrderDate, h.VendorId, %1, v.VendorAddress, h.grdTotal, h.cSupplied "
                       "FROM PurchaseOrderHdr h LEFT JOIN Vendor v ON v.VendorID = h.VendorId WHERE h.POrderID = ?")
            .arg(vendorNameSql(QStringLiteral("h.VendorId"))),
        {number});
    if (!header.next())
        return std::nullopt;
    PurchaseOrderData order;
    order.number = number;
    order.date = db::toDate(header.value(0));
    order.vendorId = header.value(1).toInt();
    order.vendorName = header.value(2).toString().trimmed();
    order.vendorAddress = header.value(3).toString();
    order.grandTotal = Money::fromValue(header.value(4));
    order.supplied = header.value(5).toString();

    // The code, name, unit and quantity come first for quantityLineOf; the columns after them are
    // read by position from 4 on. A change to the select list has to be followed in both places.
    QSqlQuery lines = database.exec(
        QStringLiteral("SELECT d.ItemCode, %1, u.Description, d.Qty, d.Accno, %2, d.PurchaseRate, "
                       "d.DeptID FROM PurchaseOrderDet d LEFT JOIN Items i ON i.Itemcode = d.ItemCode "
                       "LEFT JOIN Unit u ON u.UnitCode = i.UnitCode LEFT JOIN section s ON s.tsectionid = d.DeptID "
                       "WHERE d.POrderID = ? ORDER BY d.ItemCode")
            .arg(itemNameSql(QStringLiteral("d.ItemCode")),
                 db::codeNameOrGoneSql(QStringLiteral("section"), QStringLiteral("s.tsectionname"),
                                       QStringLiteral("s.tsectionid"), QStringLiteral("d.DeptID"))),
        {number});
    while (lines.next())
        order.lines.append({quantityLineOf(lines), lines.value(4).toInt(), lines.value(5).toString().trimmed(),
                            Money::fromValue(lines.value(6)), lines.value(7).toInt()});
    // MIN gives a single value even when several invoices name the order: with 17 and 23 it is 17.
    // With no invoice it is null, which becomes 0.
    const QVariant invoice =
        database.scalar(QStringLiteral("SELECT MIN(InvoiceNo) FROM Purchase WHERE POrderID = ?"), {number});
    order.invoiceNo = invoice.isNull() ? 0 : invoice.toInt();
    return order;
}

// The start number is included and the list stops at 200 orders; a caller gets further ones by
// asking again from a higher number. The inner join leaves out an order whose vendor has no row.
QVector<PurchaseOrder::OpenOrder> PurchaseOrder::openOrders(db::Database& database, int from)
{
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT h.POrderID, h.VendorId, v.VendorName FROM PurchaseOrderHdr h "
                       "INNER JOIN Vendor v ON v.VendorID = h.VendorId WHERE h.POrderID >= ? AND h.cSupplied = 'N' "
                       "ORDER BY h.POrderID LIMIT 200"),
        {from});
    QVector<OpenOrder> rows;
    while (query.next())
        rows.append({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toString().trimmed()});
    return rows;
}

std::optional<Decimal> PurchaseOrder::orderedQuantity(db::Database& database, int order, int itemCode)
{
    const QVariant qty = database.scalar(
        QStringLiteral("SELECT Qty FROM PurchaseOrderDet WHERE POrderID = ? AND ItemCode = ?"), {order, itemCode});
    // A missing line and a line without a quantity both count as none, so a returned zero is a
    // quantity actually stored as zero.
    if (!qty.isValid() || qty.isNull())
        return std::nullopt;
    return stock::quantityOf(qty);
}

report::ReportData PurchaseOrder::reportRows(db::Database& database, const QStringList& parameters)
{
    // value() gives an empty text for a position beyond the list. A missing date therefore ends in
    // the error below, while a missing number or flag just leaves its filter out.
    const QDate from = reportDate(parameters.value(0));
    const QDate to = reportDate(parameters.value(1));
    if (!from.isValid() || !to.isValid())
        throw db::DbError::other(QStringLiteral("spu_POrder: @sFromDate and @sToDate must be dates."));
    // Both ends of the period are included. The left joins keep an order without lines as one row
    // with empty item columns.
    QString sql = QStringLiteral(
        "SELECT h.POrderID, h.POrderDate, h.VendorId, v.VendorName, v.VendorAddress, h.grdTotal, h.cSupplied, "
        "d.ItemCode, i.ITEMNAME, u.Description AS Unit, s.tsectionname AS Department, d.Qty, d.PurchaseRate "
        "FROM PurchaseOrderHdr h LEFT JOIN Vendor v ON v.VendorID = h.VendorId "
        "LEFT JOIN PurchaseOrderDet d ON d.POrderID = h.POrderID LEFT JOIN Items i ON i.Itemcode = d.ItemCode "
        "LEFT JOIN Unit u ON u.UnitCode = i.UnitCode LEFT JOIN section s ON s.tsectionid = d.DeptID "
        "WHERE h.POrderDate >= ? AND h.POrderDate <= ?");
    QVariantList values{from, to};
    // An empty text, "0" or a text that is no number gives 0 and so means all orders of the
    // period.
    if (const int number = parameters.value(2).trimmed().toInt(); number != 0) {
        sql += QStringLiteral(" AND h.POrderID = ?");
        values << number;
    }
    if (const QString flag = parameters.value(3).trimmed(); !flag.isEmpty()) {
        sql += QStringLiteral(" AND h.cSupplied = ?");
        // Only the first letter counts, in upper case: "no" filters on N.
        values << flag.left(1).toUpper();
    }
    sql += QStringLiteral(" ORDER BY h.POrderID, d.ItemCode");
    report::ReportData data = report::runQuery(database, sql, values);
    // The line amount, exact: quantity × rate to the cent.
    data.columns << QStringLiteral("Amount");
    // The positions are looked up by column name, so the select list can be rearranged freely.
    // Amount is added last to the columns and to each row, which keeps both the same length.
    const int qty = data.column(QStringLiteral("Qty"));
    const int rate = data.column(QStringLiteral("PurchaseRate"));
    for (QVector<QVariant>& row : data.rows)
        row << times(stock::quantityOf(row.at(qty)), Money::fromValue(row.at(rate))).toString();
    return data;
}

void checkOrderLineMend(db::Database& database, const db::OrphanChange& change)
{
    // A line given another item keeps its amount.
    if (change.entry.isValid())
        return;
    // Lines are grouped by order first, so an order losing several lines is read and rewritten
    // once, with all of them left out of the total.
    QMap<int, QSet<int>> goingOfOrder;
    for (const QVariantList& row :
         database
             .readAll(QStringLiteral("SELECT POrderID, ItemCode FROM PurchaseOrderDet WHERE %1").arg(change.rows.sql),
                      change.rows.params)
             .rows)
        goingOfOrder[row.value(0).toInt()].insert(row.value(1).toInt());
    for (auto going = goingOfOrder.cbegin(); going != goingOfOrder.cend(); ++going) {
        std::optional<PurchaseOrderData> order = PurchaseOrder::find(database, going.key());
        // The lines of an order no longer there add up to no order's total.
        if (!order)
            continue;
        // Summed anew from the lines that stay, since find still returns the going ones. With
        // lines of 30.00, 20.00 and 10.00 and the second going, the order is left at 40.00.
        order->grandTotal = Money();
        for (const OrderLine& line : std::as_const(order->lines))
            if (!going.value().contains(line.itemCode))
                order->grandTotal += line.amount();
        // The date and the vendor are passed as they were just read, so the total is the only
        // header value that changes.
        db::callProcedure(database, QStringLiteral("sp_PURORDERUPDHDR"), headerArguments(going.key(), *order));
    }
}

} // namespace purchasing
