/*
 * Registers the named procedures that write purchase invoices and orders, and the one that reads
 * the order reports' rows. Arguments are read by position, so each parameter list and the a.at()
 * indexes in its body must change together. Each writing procedure runs one statement and
 * announces the table it wrote; joining a header and its lines into one transaction is the
 * caller's work, as writeInvoice does for invoices.
 */
#include "purchasing/procedures.h"

#include "purchasing/purchase_amounts.h"
#include "stores/stock_quantities.h"
#include "purchasing/purchase_order.h"
#include "platform/db/database.h"
#include "platform/db/procedures.h"
#include "platform/report/report_data.h"

namespace purchasing {

namespace {

using db::param;
using db::ParameterType;

// The money arguments of all the procedures below pass through here before they are bound, so they
// reach the database in the one form Money gives them.
QVariant money(const QVariant& argument)
{
    // Money arguments arrive as the text of an exact amount.
    return Money::fromValue(argument).toSqlValue();
}

// The nine amounts shared by the invoice header's insert and update. Four parameters stand before
// them, so they take indexes 4 to 12; their order must match both the loop in headerValues and the
// column order of the two statements.
QVector<db::ProcedureParameter> headerCharges()
{
    return {param("nSurCharge", ParameterType::Money), param("nTurnovertax", ParameterType::Money),
            param("nResaleTax", ParameterType::Money), param("nVat", ParameterType::Money),
            param("nSalesTax", ParameterType::Money), param("nExciseDuty", ParameterType::Money),
            param("nDiscount", ParameterType::Money), param("nOtherCharge", ParameterType::Money),
            param("nInvoiceTotal", ParameterType::Money)};
}

// Gives the 13 values that the insert and the update bind in the same order: three for the bill
// and vendor, nine amounts and the invoice date. The invoice number, argument 0, is left out
// because the insert binds it first and the update last.
QVariantList headerValues(const QVariantList& a)
{
    // Bill number, bill date, vendor, the nine amounts and the invoice date.
    QVariantList values{a.at(1).toString().trimmed(), a.at(2).toDate(), a.at(3).toInt()};
    // Index 4 is nSurCharge and index 12 is nInvoiceTotal, the first and last of headerCharges.
    for (int i = 4; i <= 12; ++i)
        values << money(a.at(i));
    values << a.at(13).toDate();
    return values;
}

// Refuses a text that is too long by throwing before the statement runs, so it is neither cut nor
// stored. The length is that of the argument as given: a 14-character bill number followed by two
// blanks counts 16 and is refused at a limit of 15, although headerValues would trim it.
void requireText(const QVariant& value, int size, const char* procedure, const char* parameter)
{
    if (value.toString().size() > size)
        throw db::DbError::other(QStringLiteral("%1: %2 holds at most %3 characters.")
                                     .arg(QLatin1String(procedure), QLatin1String(parameter))
                                     .arg(size));
}

void registerInvoiceProcedures()
{
    QVector<db::ProcedureParameter> insertHeader{param("nInvoiceNo", ParameterType::Int),
                                                 param("sBillNo", ParameterType::Text),
                                                 param("dBilldate", ParameterType::Date),
                                                 param("nVendorId", ParameterType::Int)};
    insertHeader += headerCharges();
    // Copied while the list holds only the 13 parameters both procedures share. The tails added
    // below bring the insert to 17 and the update to 14.
    QVector<db::ProcedureParameter> updateHeader = insertHeader;
    // Index 5 is the second charge, after the four leading parameters and nSurCharge. Only the
    // name's spelling differs from the insert's; the value is still read by its position.
    updateHeader[5].name = QStringLiteral("nTurnoverTax");
    insertHeader += {param("dInvoiceDate", ParameterType::Date), param("sPrinted", ParameterType::Text),
                     param("nPOrderID", ParameterType::Int), param("sStatus", ParameterType::Text)};
    updateHeader += {param("dInvoiceDate", ParameterType::Date)};

    db::registerProcedure(QStringLiteral("sp_PURINSHDR"), insertHeader, [](db::Database& database, const QVariantList& a) {
        requireText(a.at(1), 15, "sp_PURINSHDR", "sBillNo");
        QVariantList values{a.at(0).toInt()};
        values += headerValues(a);
        // The printed and status flags are cut to their first character. With the number and the
        // 13 header values these three make 17, one for each placeholder.
        values << a.at(14).toString().left(1) << a.at(15).toInt() << a.at(16).toString().left(1);
        database.exec(QStringLiteral(
                          "INSERT INTO Purchase (InvoiceNo, SupplierInvoiceNo, SupplierInvoiceDate, VendorID, SurCharges, "
                          "TurnoverTax, ResaleTax, VAT, SalesTax, ExciseDuty, Discount, OtherCharges, InvoiceTotal, "
                          "InvoiceDate, Printed, POrderID, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      values);
        database.announceChange(QStringLiteral("Purchase"));
        return db::ProcedureResult{};
    });

    // Rewrites what headerValues covers and leaves Printed, POrderID and Status as they were
    // stored.
    db::registerProcedure(QStringLiteral("sp_PURUPDHDR"), updateHeader, [](db::Database& database, const QVariantList& a) {
        requireText(a.at(1), 15, "sp_PURUPDHDR", "sBillNo");
        QVariantList values = headerValues(a);
        // The number comes last because its placeholder is in the WHERE clause, after the 13 SET
        // values.
        values << a.at(0).toInt();
        const int changed = database.execAffected(
            QStringLiteral("UPDATE Purchase SET SupplierInvoiceNo = ?, SupplierInvoiceDate = ?, VendorID = ?, "
                           "SurCharges = ?, TurnoverTax = ?, ResaleTax = ?, VAT = ?, SalesTax = ?, ExciseDuty = ?, "
                           "Discount = ?, OtherCharges = ?, InvoiceTotal = ?, InvoiceDate = ? WHERE InvoiceNo = ?"),
            values);
        // An update that finds no row is not an error to the database, so it is turned into one
        // here; otherwise the caller would go on to write lines for a header that is gone.
        if (changed == 0)
            throw db::DbError::other(QStringLiteral("Purchase invoice %1 no longer exists.").arg(a.at(0).toInt()));
        database.announceChange(QStringLiteral("Purchase"));
        return db::ProcedureResult{};
    });

    db::registerProcedure(QStringLiteral("sp_PURDELDET"), {param("nInvoiceNo", ParameterType::Int)},
                          [](db::Database& database, const QVariantList& a) {
                              // Deletes all the invoice's lines at once, and finding none is no
                              // error, so an invoice stored without lines can still be rewritten
                              // or removed.
                              database.exec(QStringLiteral("DELETE FROM PurchaseDetails WHERE InvoiceNo = ?"),
                                            {a.at(0).toInt()});
                              database.announceChange(QStringLiteral("PurchaseDetails"));
                              return db::ProcedureResult{};
                          });

    // Adds a single line, so an invoice of five lines takes five calls. The nine arguments are in
    // the order of the columns.
    db::registerProcedure(
        QStringLiteral("sp_PURINSDET"),
        {param("nInvoiceNo", ParameterType::Int), param("nItemCode", ParameterType::Int),
         param("nQty", ParameterType::Text), param("nSalesTax", ParameterType::Money),
         param("nExciseDuty", ParameterType::Money), param("nDiscount", ParameterType::Money),
         param("nRate", ParameterType::Money), param("nCost", ParameterType::Text), param("cFormId", ParameterType::Text)},
        [](db::Database& database, const QVariantList& a) {
            // Checked before the insert, so a form id that is too long stops the line; within
            // writeInvoice the throw undoes the whole invoice.
            requireText(a.at(8), 10, "sp_PURINSDET", "cFormId");
            // Quantity and cost arrive as exact decimal texts.
            database.exec(QStringLiteral("INSERT INTO PurchaseDetails (InvoiceNo, ItemCode, Qty, SalesTax, ExciseDutyItem, "
                                         "Discount, PurchaseRate, nLandedCost, cFormId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {a.at(0).toInt(), a.at(1).toInt(), quantitySqlValue(stock::quantityOf(a.at(2))),
                           money(a.at(3)), money(a.at(4)), money(a.at(5)), money(a.at(6)),
                           Decimal::fromValue(a.at(7)).toSqlValue(),
                           QString(QStringLiteral("") + a.at(8).toString())});
            database.announceChange(QStringLiteral("PurchaseDetails"));
            return db::ProcedureResult{};
        });
}

void registerOrderProcedures()
{
    // Insert and update take the same four arguments, with the order number first. The update
    // binds them in another order, because its number belongs to the WHERE clause at the end.
    const QVector<db::ProcedureParameter> header{param("nPOrderID", ParameterType::Int),
                                                 param("dPOrderDate", ParameterType::Date),
                                                 param("nVendorId", ParameterType::Int),
                                                 param("nGrdTotal", ParameterType::Money)};
    db::registerProcedure(QStringLiteral("sp_PURORDERINSHDR"), header, [](db::Database& database, const QVariantList& a) {
        // cSupplied takes its default, 'N'.
        database.exec(QStringLiteral("INSERT INTO PurchaseOrderHdr (POrderID, POrderDate, VendorId, grdTotal) "
                                     "VALUES (?, ?, ?, ?)"),
                      {a.at(0).toInt(), a.at(1).toDate(), a.at(2).toInt(), money(a.at(3))});
        database.announceChange(QStringLiteral("PurchaseOrderHdr"));
        return db::ProcedureResult{};
    });
    db::registerProcedure(QStringLiteral("sp_PURORDERUPDHDR"), header, [](db::Database& database, const QVariantList& a) {
        // cSupplied is not among the columns set, so changing an order keeps its supplied flag.
        const int changed = database.execAffected(
            QStringLiteral("UPDATE PurchaseOrderHdr SET POrderDate = ?, VendorId = ?, grdTotal = ? WHERE POrderID = ?"),
            {a.at(1).toDate(), a.at(2).toInt(), money(a.at(3)), a.at(0).toInt()});
        // As with invoices, an order deleted meanwhile is reported by a throw, not passed over as
        // an update of nothing.
        if (changed == 0)
            throw db::DbError::other(QStringLiteral("Purchase order %1 no longer exists.").arg(a.at(0).toInt()));
        database.announceChange(QStringLiteral("PurchaseOrderHdr"));
        return db::ProcedureResult{};
    });
    db::registerProcedure(
        QStringLiteral("sp_PURORDERINSDET"),
        {param("nPOrderID", ParameterType::Int), param("nItemCode", ParameterType::Int), param("nQty", ParameterType::Text),
         param("nRate", ParameterType::Money), param("Accno", ParameterType::Int), param("DeptId", ParameterType::Int)},
        [](db::Database& database, const QVariantList& a) {
            // The quantity is declared as text and goes through stock::quantityOf, as on an
            // invoice line, while the rate goes through money.
            database.exec(QStringLiteral("INSERT INTO PurchaseOrderDet (POrderID, ItemCode, Qty, PurchaseRate, Accno, DeptID) "
                                         "VALUES (?, ?, ?, ?, ?, ?)"),
                          {a.at(0).toInt(), a.at(1).toInt(), quantitySqlValue(stock::quantityOf(a.at(2))),
                           money(a.at(3)), a.at(4).toInt(), a.at(5).toInt()});
            database.announceChange(QStringLiteral("PurchaseOrderDet"));
            return db::ProcedureResult{};
        });
}

} // namespace

void registerProcedures()
{
    registerInvoiceProcedures();
    registerOrderProcedures();
    // The order reports' rows: the orders dated in the period (both days
    // included) with their lines; a third parameter narrows them to one order
    // number, a fourth to one supplied flag.
    report::registerProcedure(QStringLiteral("spu_POrder"), [](db::Database& database, const QStringList& parameters) {
        // The parameters are handed on as the texts they arrive as; reading them is left to
        // reportRows.
        return PurchaseOrder::reportRows(database, parameters);
    });
}

} // namespace purchasing
