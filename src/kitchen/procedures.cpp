/*
 * Registers the kitchen's server procedures under the names callers use: writing purchase headers
 * and lines, reading an item's available quantity, and the rows of the purchase and stock reports.
 * Handlers receive their arguments by position, in the order of the parameter list registered with
 * them. The write procedures check what they need, run one statement and then announce the changed
 * table; a failed check throws DbError before anything is written. The report procedures get plain
 * texts instead, and parse their dates themselves.
 */
#include "kitchen/procedures.h"

#include "kitchen/kitchen_stock.h"
#include "purchasing/purchase_amounts.h"
#include "stores/stock_quantities.h"

#include "platform/db/database.h"
#include "platform/db/procedures.h"
#include "platform/report/report_data.h"

namespace kitchen {

namespace {

using db::param;
using db::ParameterType;
using platform::Money;
using stores::Decimal;

QVariant money(const QVariant& argument)
{
    return Money::fromValue(argument).toSqlValue();
}

// The length is counted in QString's UTF-16 units; a text of exactly the given size passes.
void requireText(const QVariant& value, int size, const char* procedure, const char* parameter)
{
    if (value.toString().size() > size)
        throw db::DbError::other(QStringLiteral("%1: %2 holds at most %3 characters.")
                                     .arg(QLatin1String(procedure), QLatin1String(parameter))
                                     .arg(size));
}

// The order here is a contract: headerValues and both header handlers read the arguments by index,
// so a parameter inserted in the middle would shift all those after it.
QVector<db::ProcedureParameter> headerParameters()
{
    return {param("nInvoiceNo", ParameterType::Int),        param("sBillNo", ParameterType::Text),
            param("dBilldate", ParameterType::Date),        param("nVendorId", ParameterType::Int),
            param("nLoadCharge", ParameterType::Money),     param("nUnloadCharge", ParameterType::Money),
            param("nFreightCharge", ParameterType::Money),  param("nSalesTax", ParameterType::Money),
            param("nDiscount", ParameterType::Money),       param("nOtherCharge", ParameterType::Money),
            param("nInvoiceTotal", ParameterType::Money),   param("dInvoiceDate", ParameterType::Date)};
}

// Bill number, bill date, vendor, the seven amounts and the invoice date.
QVariantList headerValues(const QVariantList& a)
{
    // The invoice number at index 0 is left out, because the insert needs it first and the update
    // needs it last, for its WHERE. The eleven values follow the column order that both statements
    // share.
    QVariantList values{a.at(1).toString().trimmed(), a.at(2).toDate(), a.at(3).toInt()};
    // Indexes 4 to 10 run from nLoadCharge to nInvoiceTotal.
    for (int i = 4; i <= 10; ++i)
        values << money(a.at(i));
    values << a.at(11).toDate();
    return values;
}

void registerPurchaseProcedures()
{
    // The insert takes one argument more than the update: sPrinted lands at index 12, after the
    // twelve shared ones.
    QVector<db::ProcedureParameter> insertHeader = headerParameters();
    insertHeader << param("sPrinted", ParameterType::Text);
    db::registerProcedure(QStringLiteral("spu_SHOPPURINSHDR"), insertHeader, [](db::Database& database, const QVariantList& a) {
        // The length is measured before headerValues trims the number, so blanks at either end
        // count toward the 15.
        requireText(a.at(1), 15, "spu_SHOPPURINSHDR", "sBillNo");
        if (!a.at(2).toDate().isValid() || !a.at(11).toDate().isValid())
            throw db::DbError::other(QStringLiteral("spu_SHOPPURINSHDR: the bill and invoice dates must be dates."));
        // Thirteen values for thirteen columns: the invoice number, the eleven from headerValues,
        // and the first character of sPrinted.
        QVariantList values{a.at(0).toInt()};
        values += headerValues(a);
        values << a.at(12).toString().left(1);
        database.exec(QStringLiteral("INSERT INTO ShopPurchase (InvoiceNo, SupplierinvoiceNo, Supplierinvoicedate, "
                                     "VendorId, LoadingCharges, UnloadingCharges, FreightCharges, SalesTax, Discount, "
                                     "OtherCharges, InvoiceTotal, InvoiceDate, sPrinted) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      values);
        database.announceChange(QStringLiteral("ShopPurchase"));
        return db::ProcedureResult{};
    });

    db::registerProcedure(QStringLiteral("spu_SHOPPURUPDHDR"), headerParameters(),
                          [](db::Database& database, const QVariantList& a) {
        requireText(a.at(1), 15, "spu_SHOPPURUPDHDR", "sBillNo");
        if (!a.at(2).toDate().isValid() || !a.at(11).toDate().isValid())
            throw db::DbError::other(QStringLiteral("spu_SHOPPURUPDHDR: the bill and invoice dates must be dates."));
        QVariantList values = headerValues(a);
        // Bound last, to the WHERE's placeholder after the eleven SET columns.
        values << a.at(0).toInt();
        const int changed = database.execAffected(
            QStringLiteral("UPDATE ShopPurchase SET SupplierinvoiceNo = ?, Supplierinvoicedate = ?, VendorId = ?, "
                           "LoadingCharges = ?, UnloadingCharges = ?, FreightCharges = ?, SalesTax = ?, Discount = ?, "
                           "OtherCharges = ?, InvoiceTotal = ?, InvoiceDate = ? WHERE InvoiceNo = ?"),
            values);
        // An update that touches no row is not an error to the database, so the count is what
        // tells the caller that the invoice is gone.
        if (changed == 0)
            throw db::DbError::other(QStringLiteral("Purchase invoice %1 no longer exists.").arg(a.at(0).toInt()));
        database.announceChange(QStringLiteral("ShopPurchase"));
        return db::ProcedureResult{};
    });

    db::registerProcedure(QStringLiteral("spu_SHOPPURDELDET"), {param("nInvoiceNo", ParameterType::Int)},
                          [](db::Database& database, const QVariantList& a) {
                              // Removes all lines of the invoice at once. The number of rows
                              // deleted is not looked at, so an invoice without lines passes as
                              // well.
                              database.exec(QStringLiteral("DELETE FROM ShopPurchaseDetails WHERE InvoiceNo = ?"),
                                            {a.at(0).toInt()});
                              database.announceChange(QStringLiteral("ShopPurchaseDetails"));
                              return db::ProcedureResult{};
                          });

    db::registerProcedure(
        QStringLiteral("spu_SHOPPURINSDET"),
        {param("nInvoiceNo", ParameterType::Int), param("nItemCode", ParameterType::Text),
         param("nQty", ParameterType::Text), param("nDiscount", ParameterType::Money), param("nRate", ParameterType::Money),
         param("nCost", ParameterType::Text)},
        [](db::Database& database, const QVariantList& a) {
            const QString code = a.at(1).toString().trimmed();
            requireText(code, 50, "spu_SHOPPURINSDET", "nItemCode");
            // Accepts one to nine ASCII digits. Nine digits reach at most 999999999, which fits an
            // int, so the toInt below cannot overflow; the test against 128 is needed because
            // isDigit also accepts the digits of other scripts. A code '0012' is then written
            // twice: as it stands in ItemCode and as 12 in nItemNo.
            bool digits = !code.isEmpty() && code.size() <= 9;
            for (const QChar c : code)
                digits = digits && c.isDigit() && c.unicode() < 128;
            if (!digits)
                throw db::DbError::other(QStringLiteral("spu_SHOPPURINSDET: the item code %1 is no kitchen item code.")
                                             .arg(code));
            // Quantity and cost arrive as exact decimal texts.
            database.exec(QStringLiteral("INSERT INTO ShopPurchaseDetails (InvoiceNo, ItemCode, nItemNo, Qty, Discount, "
                                         "PurchaseRate, nUnitCost) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {a.at(0).toInt(), code, code.toInt(),
                           purchasing::quantitySqlValue(stock::quantityOf(a.at(2))),
                           money(a.at(3)), money(a.at(4)), Decimal::fromValue(a.at(5)).toSqlValue()});
            database.announceChange(QStringLiteral("ShopPurchaseDetails"));
            return db::ProcedureResult{};
        });
}

QDate reportDate(const QString& text)
{
    return db::argumentFromText(ParameterType::Date, text.trimmed()).toDate();
}

report::ReportData shopPurchaseRows(db::Database& database, const QStringList& parameters)
{
    // value() gives an empty text for a parameter that was not passed, so a missing date reaches
    // the check below instead of reading past the list's end.
    const QDate from = reportDate(parameters.value(0));
    const QDate to = reportDate(parameters.value(1));
    if (!from.isValid() || !to.isValid())
        throw db::DbError::other(QStringLiteral("spu_ShopPurchase: @sFromdate and @sTodate must be dates."));
    // The left joins keep an invoice that has no lines, or whose vendor, item or unit is no longer
    // stored. An invoice with three lines gives three rows, each repeating the header's amounts,
    // so those must not be summed over the rows. Both end dates are included.
    QString sql = QStringLiteral(
        "SELECT p.InvoiceNo, p.InvoiceDate, p.SupplierinvoiceNo, p.Supplierinvoicedate, p.VendorId, v.VendorName, "
        "p.SalesTax, p.OtherCharges, p.LoadingCharges, p.UnloadingCharges, p.FreightCharges, p.Discount, "
        "p.InvoiceTotal, d.ItemCode, i.ItemName, u.Description AS Unit, d.Qty, d.Discount AS LineDiscount, "
        "d.PurchaseRate, d.nUnitCost FROM ShopPurchase p LEFT JOIN Vendor v ON v.VendorID = p.VendorId "
        "LEFT JOIN ShopPurchaseDetails d ON d.InvoiceNo = p.InvoiceNo LEFT JOIN ShopItems i ON i.ItemCode = d.ItemCode "
        "LEFT JOIN Unit u ON u.UnitCode = i.UnitCode WHERE p.InvoiceDate >= ? AND p.InvoiceDate <= ?");
    QVariantList values{from, to};
    // toInt gives 0 for a blank, missing or non-numeric text, so these all mean every invoice in
    // the period.
    if (const int number = parameters.value(2).trimmed().toInt(); number != 0) {
        sql += QStringLiteral(" AND p.InvoiceNo = ?");
        values << number;
    }
    sql += QStringLiteral(" ORDER BY p.InvoiceNo, d.ItemCode");
    report::ReportData data = report::runQuery(database, sql, values);
    // The line amount, exact: quantity × rate less the line's discount.
    data.columns << QStringLiteral("Amount");
    // Looked up by name, so the SELECT's column order can change. Amount was appended last and
    // shifts none of these positions.
    const int qty = data.column(QStringLiteral("Qty"));
    const int rate = data.column(QStringLiteral("PurchaseRate"));
    const int discount = data.column(QStringLiteral("LineDiscount"));
    // Every row gets exactly one cell, matching the one column added above. A quantity of 2.5 at
    // rate 40 with a line discount of 5 gives 95.
    for (QVector<QVariant>& row : data.rows)
        row << purchasing::lineAmount(stock::quantityOf(row.at(qty)), Money::fromValue(row.at(rate)),
                                      Money::fromValue(row.at(discount)))
                   .toString();
    return data;
}

} // namespace

void registerProcedures()
{
    registerPurchaseProcedures();
    // What the kitchen holds of an item at the end of a day, by the numeric
    // value of its code (the kitchen's counterpart of spc_availqty).
    db::registerOneStatementRead(
        QStringLiteral("spc_kitchenavailqty"),
        {param("ondate", ParameterType::Date), param("itemcode", ParameterType::Int)},
        [](db::Database& database, const QVariantList& a) {
            // The quantity goes back as text, so the caller gets its decimal digits and no
            // floating-point value.
            return db::ProcedureResult::single(
                QStringLiteral("qty"), KitchenStock::available(database, a.at(0).toDate(), a.at(1).toLongLong()).toString(3));
        });
    report::registerProcedure(QStringLiteral("spu_ShopPurchase"), shopPurchaseRows);
    // The kitchen stock report's rows: the two dates, for this program's ticked items.
    report::registerProcedure(QStringLiteral("spu_ShopStockItemwise"),
                              [](db::Database& database, const QStringList& parameters) {
                                  // Only the two dates are taken from the parameters; which items
                                  // appear is settled inside stockReport.
                                  const QDate from = reportDate(parameters.value(0));
                                  const QDate to = reportDate(parameters.value(1));
                                  if (!from.isValid() || !to.isValid())
                                      throw db::DbError::other(
                                          QStringLiteral("spu_ShopStockItemwise: both dates must be dates."));
                                  return KitchenStock::stockReport(database, from, to);
                              });
}

} // namespace kitchen
