#include "purchasing/purchase_invoice.h"

#include "purchasing/invoice_writing.h"

#include "platform/db/database.h"
#include "platform/db/procedures.h"
#include "platform/db/transaction.h"
#include "stores/save_refused.h"
#include "stores/stock_floor.h"
#include "stores/stock_quantities.h"

#include <QSqlQuery>
#include <limits>
#include <optional>

namespace purchasing {

Money PurchaseInvoiceData::invoiceTotal() const
{
    Money total;
    for (const InvoiceLine& line : lines)
        total += line.amount();
    return total;
}

Money PurchaseInvoiceData::lineDiscounts() const
{
    Money total;
    for (const InvoiceLine& line : lines)
        total += line.discount;
    return total;
}

Money PurchaseInvoiceData::grandTotal() const
{
    return purchasing::grandTotal(invoiceTotal(), charges, lineDiscounts());
}

namespace {

QVariantList headerArgumentsPurchaseInvoice(int number, const PurchaseInvoiceData& invoice)
{
    const Charges& c = invoice.charges;
    return {number,
            invoice.billNo.trimmed(),
            invoice.billDate,
            invoice.vendorId,
            c.surcharge.toString(),
            c.turnoverTax.toString(),
            c.resaleTax.toString(),
            c.vat.toString(),
            c.salesTax.toString(),
            c.exciseDuty.toString(),
            c.discount.toString(),
            c.otherCharges.toString(),
            invoice.grandTotal().toString(),
            invoice.invoiceDate};
}

// What a stored invoice brought into the stores may have been issued since:
// changing or deleting it must not leave the stock short on any day.
stock::ReceiptChange receiptChange(db::Database& database, int number, const QVector<int>& newItems, const QDate& newDate)
{
    return stock::ReceiptChange(database, QStringLiteral("Items"),
                                QStringLiteral("SELECT p.InvoiceDate, d.ItemCode FROM Purchase p "
                                               "LEFT JOIN PurchaseDetails d ON d.InvoiceNo = p.InvoiceNo WHERE p.InvoiceNo = ?"),
                                number, newItems, newDate, &stock::StockQuantities::lowestFrom);
}

} // namespace

QString PurchaseInvoice::refusalOf(const PurchaseInvoiceData& invoice)
{
    return invoiceRefusal(invoice.lines, invoice.invoiceTotal(), invoice.charges,
                          QStringLiteral("The lines of this invoice add up to 0.00, so its charges and discount cannot "
                                         "be spread over them. Correct the lines or clear the charges."));
}

int PurchaseInvoice::save(db::Database& database, const PurchaseInvoiceData& invoice)
{
    if (const QString refusal = refusalOf(invoice); !refusal.isEmpty())
        throw stores::SaveRefused(refusal);
    InvoiceWriting writing;
    writing.number = invoice.number;
    writing.header = [&invoice](int number) { return headerArgumentsPurchaseInvoice(number, invoice); };
    writing.newHeaderTail = {QStringLiteral("N"), invoice.orderId, QStringLiteral("Y")};
    writing.afterNewHeader = [&database, &invoice](int) {
        if (invoice.orderId == 0)
            return;
        const int marked = database.execAffected(
            QStringLiteral("UPDATE PurchaseOrderHdr SET cSupplied = 'Y' WHERE POrderID = ? AND cSupplied = 'N'"),
            {invoice.orderId});
        if (marked == 0)
            throw stores::SaveRefused(
                QStringLiteral("Purchase order %1 is no longer open for invoicing.").arg(invoice.orderId));
        database.announceChange(QStringLiteral("PurchaseOrderHdr"));
    };
    QVector<int> items;
    for (const InvoiceLine& line : invoice.lines)
        items << line.itemCode;
    writing.beforeRewrite = [&database](int number) {
        const QVariant status = database.scalar(QStringLiteral("SELECT Status FROM Purchase WHERE InvoiceNo = ?"), {number});
        if (status.toString() == QLatin1String("A"))
            throw stores::SaveRefused(QStringLiteral("Purchase invoice %1 is accounted and cannot be changed.").arg(number));
    };
    writing.storedReceipt = [&](int number) { return receiptChange(database, number, items, invoice.invoiceDate); };
    writing.stockRefusal = QStringLiteral("The stock of item %1 would fall below zero: part of what this "
                                          "invoice brought in has been issued since. The invoice is not saved.");
    const Money total = invoice.invoiceTotal();
    for (const InvoiceLine& line : invoice.lines) {
        const Decimal cost = landedCost(line.rate, invoice.charges, total);
        writing.lines.append({line.itemCode, quantityText(line.qty), line.salesTax.toString(), line.exciseDuty.toString(),
                              line.discount.toString(), line.rate.toString(), cost.toString(4), QString()});
    }
    return writeInvoice(database,
                        {QStringLiteral("Purchase"), QStringLiteral("sp_PURINSHDR"), QStringLiteral("sp_PURUPDHDR"),
                         QStringLiteral("sp_PURDELDET"), QStringLiteral("sp_PURINSDET")},
                        writing);
}

void PurchaseInvoice::remove(db::Database& database, int number)
{
    db::Transaction transaction(database);
    QSqlQuery row = database.exec(QStringLiteral("SELECT POrderID, Status FROM Purchase WHERE InvoiceNo = ?"), {number});
    if (!row.next())
        throw db::DbError::other(QStringLiteral("Purchase invoice %1 no longer exists.").arg(number));
    const int order = row.value(0).toInt();
    if (row.value(1).toString() == QLatin1String("A"))
        throw stores::SaveRefused(QStringLiteral("Purchase invoice %1 is accounted and cannot be deleted.").arg(number));
    const stock::ReceiptChange change = receiptChange(database, number, {}, QDate());
    db::callProcedure(database, QStringLiteral("sp_PURDELDET"), {number});
    if (order != 0) {
        database.exec(QStringLiteral("UPDATE PurchaseOrderHdr SET cSupplied = 'N' WHERE POrderID = ?"), {order});
        database.announceChange(QStringLiteral("PurchaseOrderHdr"));
    }
    database.exec(QStringLiteral("DELETE FROM Purchase WHERE InvoiceNo = ?"), {number});
    change.check(QStringLiteral("Purchase invoice %1 cannot be deleted: the stock of item %2 would fall "
                                            "below zero, for part of what it brought in has been issued since.")
                                 .arg(number));
    database.announceChange(QStringLiteral("Purchase"));
    transaction.commit();
}

std::optional<PurchaseInvoiceData> PurchaseInvoice::find(db::Database& database, int number)
{
    QSqlQuery h = database.exec(
        QStringLiteral("SELECT p.SupplierInvoiceNo, p.SupplierInvoiceDate, p.VendorID, v.VendorName, p.SurCharges, "
                       "p.TurnoverTax, p.ResaleTax, p.VAT, p.SalesTax, p.ExciseDuty, p.Discount, p.OtherCharges, "
                       "p.InvoiceTotal, p.InvoiceDate, p.POrderID, p.Status, p.sVoucherNo "
                       "FROM Purchase p LEFT JOIN Vendor v ON v.VendorID = p.VendorID WHERE p.InvoiceNo = ?"),
        {number});
    if (!h.next())
        return std::nullopt;
    PurchaseInvoiceData invoice;
    invoice.number = number;
    invoice.billNo = h.value(0).toString().trimmed();
    invoice.billDate = db::toDate(h.value(1));
    invoice.vendorId = h.value(2).toInt();
    invoice.vendorName = h.value(3).toString().trimmed();
    Charges& c = invoice.charges;
    c.surcharge = Money::fromValue(h.value(4));
    c.turnoverTax = Money::fromValue(h.value(5));
    c.resaleTax = Money::fromValue(h.value(6));
    c.vat = Money::fromValue(h.value(7));
    c.salesTax = Money::fromValue(h.value(8));
    c.exciseDuty = Money::fromValue(h.value(9));
    c.discount = Money::fromValue(h.value(10));
    c.otherCharges = Money::fromValue(h.value(11));
    invoice.storedTotal = Money::fromValue(h.value(12));
    invoice.invoiceDate = db::toDate(h.value(13));
    invoice.orderId = h.value(14).toInt();
    invoice.status = h.value(15).toString();
    invoice.voucherNo = h.value(16).toString();

    QSqlQuery lines = database.exec(
        QStringLiteral("SELECT d.ItemCode, i.ITEMNAME, u.Description, d.Qty, d.Discount, d.PurchaseRate, d.SalesTax, "
                       "d.ExciseDutyItem, d.nLandedCost FROM PurchaseDetails d "
                       "LEFT JOIN Items i ON i.Itemcode = d.ItemCode LEFT JOIN Unit u ON u.UnitCode = i.UnitCode "
                       "WHERE d.InvoiceNo = ? ORDER BY d.ItemCode"),
        {number});
    while (lines.next())
        invoice.lines.append({lines.value(0).toInt(), lines.value(1).toString().trimmed(),
                              lines.value(2).toString().trimmed(), quantityFromValue(lines.value(3)),
                              Money::fromValue(lines.value(4)), Money::fromValue(lines.value(5)),
                              Money::fromValue(lines.value(6)), Money::fromValue(lines.value(7)),
                              Decimal::fromValue(lines.value(8))});
    return invoice;
}

void PurchaseInvoice::setVoucherNo(db::Database& database, int number, const QString& voucherNo)
{
    database.exec(QStringLiteral("UPDATE Purchase SET sVoucherNo = ? WHERE InvoiceNo = ?"),
                  {voucherNo.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(voucherNo), number});
}

} // namespace purchasing
