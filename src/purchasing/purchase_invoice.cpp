#include "purchasing/purchase_invoice.h"

#include "purchasing/invoice_writing.h"
#include "purchasing/note_reading.h"
#include "purchasing/purchase_voucher.h"
#include "purchasing/shown_lines.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"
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
    return amountsTotal(lines);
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

const InvoiceProcedures kPurchaseProcedures{QStringLiteral("Purchase"), QStringLiteral("sp_PURINSHDR"),
                                           QStringLiteral("sp_PURUPDHDR"), QStringLiteral("sp_PURDELDET"),
                                           QStringLiteral("sp_PURINSDET")};

// The charge columns of Purchase, in the order of its header procedures.
const ChargeColumns<Charges> kPurchaseChargeColumns{&Charges::surcharge,  &Charges::turnoverTax, &Charges::resaleTax,
                                                    &Charges::vat,        &Charges::salesTax,    &Charges::exciseDuty,
                                                    &Charges::discount,   &Charges::otherCharges};

// What a stored invoice brought into the stores may have been issued since:
// changing or deleting it must not leave the stock short on any day.
stock::ReceiptChange receiptChange(db::Database& database, int number, const QVector<int>& newItems, const QDate& newDate)
{
    return stock::ReceiptChange(database, QStringLiteral("Items"),
                                QStringLiteral("SELECT p.InvoiceDate, d.ItemCode FROM Purchase p "
                                               "LEFT JOIN PurchaseDetails d ON d.InvoiceNo = p.InvoiceNo WHERE p.InvoiceNo = ?"),
                                number, newItems, newDate, &stock::StockQuantities::lowestFrom);
}

// Whether the stored invoice is closed to the window's changes, read under
// its voucher's lock: a posting, or the list's change of its vendor or
// lines, is done with it or waits. False for an invoice no longer there.
bool invoiceIsClosed(db::Database& database, int number)
{
    PurchaseVoucher::lockVoucher(database, number);
    return database
        .scalar(QStringLiteral("SELECT 1 FROM Purchase p WHERE p.InvoiceNo = ? AND (%1)").arg(invoiceClosedSql(QStringLiteral("p."))),
                {number})
        .isValid();
}

// Why a stored invoice cannot be changed, or an empty text.
QString accountedRefusal(db::Database& database, int number)
{
    if (!invoiceIsClosed(database, number))
        return QString();
    return QStringLiteral("Purchase invoice %1 is accounted and cannot be changed.").arg(number);
}

// Marks the order an invoice is made from supplied; while it is no longer
// open, nothing is marked and the text says so.
QString orderSuppliedRefusal(db::Database& database, int order)
{
    if (database.execAffected(
            QStringLiteral("UPDATE PurchaseOrderHdr SET cSupplied = 'Y' WHERE POrderID = ? AND cSupplied = 'N'"), {order})
        == 0)
        return QStringLiteral("Purchase order %1 is no longer open for invoicing.").arg(order);
    database.announceChange(QStringLiteral("PurchaseOrderHdr"));
    return QString();
}

} // namespace

QString PurchaseInvoice::refusalOf(const PurchaseInvoiceData& invoice)
{
    if (QString refusal = chargesRefusal(invoice.charges); !refusal.isEmpty())
        return refusal;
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
    writing.header = [&invoice](int number) {
        return billHeaderArguments(number, invoice, invoice.charges, kPurchaseChargeColumns, invoice.grandTotal());
    };
    writing.newHeaderTail = {QStringLiteral("N"), invoice.orderId, QStringLiteral("Y")};
    // The order the invoice is made from and the lines' items stay until the
    // invoice is stored: their deletion takes the same locks. The vendor is
    // kept by the schema.
    writing.beforeWrite = [&database, &invoice] {
        QVariantList items;
        for (const InvoiceLine& line : invoice.lines)
            items << line.itemCode;
        // An invoice saved again may keep a line of an item that went under
        // an earlier release, as it stands: read under the items' locks.
        db::refuseDeletedCodes(
            database, {{QStringLiteral("PurchaseOrderHdr"), {invoice.orderId}}, {QStringLiteral("Items"), items}},
            QStringLiteral("the invoice is not saved."), [&] {
                return QVector<QVariantList>{
                    db::storedCodes(database, QStringLiteral("Purchase"), QStringLiteral("POrderID"),
                                    QStringLiteral("InvoiceNo = ?"), {invoice.number}),
                    db::storedCodes(database, QStringLiteral("PurchaseDetails"), QStringLiteral("ItemCode"),
                                    QStringLiteral("InvoiceNo = ?"), {invoice.number})};
            });
        // The vendor and the items are still those the window showed: a
        // number deleted meanwhile may have been given to a new entry.
        db::refuseReplacedEntries(database,
                                  QVector<db::ShownEntry>{shownVendor(invoice.vendorId, invoice.vendorName)}
                                      + shownItems(invoice.lines),
                                  QStringLiteral("the invoice is not saved."));
    };
    writing.afterNewHeader = [&database, &invoice](int) {
        if (invoice.orderId == 0)
            return;
        if (const QString refusal = orderSuppliedRefusal(database, invoice.orderId); !refusal.isEmpty())
            throw stores::SaveRefused(refusal);
    };
    QVector<int> items;
    for (const InvoiceLine& line : invoice.lines)
        items << line.itemCode;
    writing.beforeRewrite = [&database](int number) {
        if (const QString refusal = accountedRefusal(database, number); !refusal.isEmpty())
            throw stores::SaveRefused(refusal);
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
    return writeInvoice(database, kPurchaseProcedures, writing);
}

void PurchaseInvoice::remove(db::Database& database, int number)
{
    InvoiceRemoval removal;
    // An accounted invoice stays; the order it was made from opens again.
    removal.beforeDelete = [&database](int stored) {
        const bool closed = invoiceIsClosed(database, stored);
        QSqlQuery row = database.exec(QStringLiteral("SELECT POrderID FROM Purchase WHERE InvoiceNo = ?"), {stored});
        if (!row.next())
            throw db::DbError::other(QStringLiteral("Purchase invoice %1 no longer exists.").arg(stored));
        const int order = row.value(0).toInt();
        if (closed)
            throw stores::SaveRefused(QStringLiteral("Purchase invoice %1 is accounted and cannot be deleted.").arg(stored));
        if (order != 0) {
            database.exec(QStringLiteral("UPDATE PurchaseOrderHdr SET cSupplied = 'N' WHERE POrderID = ?"), {order});
            database.announceChange(QStringLiteral("PurchaseOrderHdr"));
        }
    };
    removal.storedReceipt = [&database](int stored) { return receiptChange(database, stored, {}, QDate()); };
    removal.stockRefusal = QStringLiteral("Purchase invoice %1 cannot be deleted: the stock of item %2 would fall "
                                          "below zero, for part of what it brought in has been issued since.");
    removeInvoice(database, kPurchaseProcedures, number, removal);
}

std::optional<PurchaseInvoiceData> PurchaseInvoice::find(db::Database& database, int number)
{
    QSqlQuery h = database.exec(
        QStringLiteral("SELECT p.SupplierInvoiceNo, p.SupplierInvoiceDate, p.VendorID, p.InvoiceTotal, p.InvoiceDate, "
                       "p.SurCharges, p.TurnoverTax, p.ResaleTax, p.VAT, p.SalesTax, p.ExciseDuty, p.Discount, "
                       "p.OtherCharges, %1, p.POrderID, p.Status, p.sVoucherNo, CASE WHEN %2 THEN 1 ELSE 0 END, "
                       "CASE WHEN %3 THEN 1 ELSE 0 END, p.sGoneVendor "
                       "FROM Purchase p LEFT JOIN Vendor v ON v.VendorID = p.VendorID WHERE p.InvoiceNo = ?")
            .arg(vendorNameSql(QStringLiteral("COALESCE(CAST(p.VendorID AS VARCHAR(20)), p.sGoneVendor)")),
                 invoiceVoucherPostedSql(QStringLiteral("p.")), invoiceClosedSql(QStringLiteral("p."))),
        {number});
    if (!h.next())
        return std::nullopt;
    // A vendor or an item gone under an earlier release is named by its
    // words; the invoice is saved again naming it as it stands. An accounted
    // invoice kept naming no vendor is told by the number it keeps.
    PurchaseInvoiceData invoice;
    readSupplierBill(h, number, invoice);
    readCharges(h, kPurchaseChargeColumns, invoice.charges);
    invoice.vendorName = h.value(13).toString().trimmed();
    invoice.orderId = h.value(14).toInt();
    invoice.status = h.value(15).toString();
    invoice.voucherNo = h.value(16).toString();
    invoice.voucherPosted = h.value(17).toInt() == 1;
    invoice.closed = h.value(18).toInt() == 1;
    if (h.isNull(2))
        invoice.keptVendorNumber = h.value(19).toString().trimmed();

    QSqlQuery lines = database.exec(
        QStringLiteral("SELECT d.ItemCode, %1, u.Description, d.Qty, d.Discount, d.PurchaseRate, d.SalesTax, "
                       "d.ExciseDutyItem, d.nLandedCost FROM PurchaseDetails d "
                       "LEFT JOIN Items i ON i.Itemcode = d.ItemCode LEFT JOIN Unit u ON u.UnitCode = i.UnitCode "
                       "WHERE d.InvoiceNo = ? ORDER BY d.ItemCode")
            .arg(itemNameSql(QStringLiteral("d.ItemCode"))),
        {number});
    while (lines.next())
        invoice.lines.append({quantityLineOf(lines), Money::fromValue(lines.value(4)), Money::fromValue(lines.value(5)),
                              Money::fromValue(lines.value(6)), Money::fromValue(lines.value(7)),
                              Decimal::fromValue(lines.value(8))});
    return invoice;
}

void PurchaseInvoice::setVoucherNo(db::Database& database, int number, const QString& voucherNo)
{
    database.exec(QStringLiteral("UPDATE Purchase SET sVoucherNo = ? WHERE InvoiceNo = ?"),
                  {voucherNo.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(voucherNo), number});
}

namespace {

// The prefix of a Purchase row's columns: "p." or none.
QString columnsOf(const QString& alias)
{
    return alias.isEmpty() ? QString() : db::checkedIdentifier(alias.chopped(1)) + QLatin1Char('.');
}

} // namespace

QString invoiceVoucherSql(const QString& alias, const QString& voucher)
{
    // The voucher's key is searched in the accounts' own index; the
    // invoice's number of it is read as any stored key is, without the
    // blanks it may trail.
    const QString m = db::checkedIdentifier(voucher);
    return QStringLiteral("%1.cploccode = (SELECT MIN(al.nLocCode) FROM AccLocation al) AND %1.pvtransno = rtrim(%2sVoucherNo)")
        .arg(m, columnsOf(alias));
}

QString invoiceVoucherPostedSql(const QString& alias)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM fac_postedmast pm JOIN fac_posteddtl pd ON pd.cploccode = pm.cploccode "
                          "AND pd.pvtransno = pm.pvtransno AND pd.nlineno > 0 WHERE %1)")
        .arg(invoiceVoucherSql(alias, QStringLiteral("pm")));
}

QString invoiceAccountedSql(const QString& alias)
{
    return QStringLiteral("(%1Status = '%2' OR %3)")
        .arg(columnsOf(alias), QLatin1String(kAccountedStatus), invoiceVoucherPostedSql(alias));
}

QString invoiceClosedSql(const QString& alias)
{
    const QString of = columnsOf(alias);
    return QStringLiteral("(%1Status = '%2' OR (%3 AND NOT EXISTS (SELECT 1 FROM Vendor pv WHERE pv.VendorID = %1VendorID "
                          "AND pv.nAccCode <> 0)))")
        .arg(of, QLatin1String(kAccountedStatus), invoiceVoucherPostedSql(alias));
}

bool invoiceIsAccounted(db::Database& database, int number)
{
    return database
        .scalar(QStringLiteral("SELECT 1 FROM Purchase WHERE InvoiceNo = ? AND %1").arg(invoiceAccountedSql()), {number})
        .isValid();
}

void checkInvoiceOrderMend(db::Database& database, const db::OrphanChange& change)
{
    // An invoice left naming no order leaves its gone order as it stands:
    // only an invoice's deletion opens its order again.
    if (!change.entry.isValid())
        return;
    if (const QString refusal = orderSuppliedRefusal(database, change.entry.toInt()); !refusal.isEmpty())
        throw db::CodeRefusal(refusal + QStringLiteral(" Give them an open purchase order, or Take Out to leave them "
                                                       "naming no order, as direct invoices: nothing is changed."));
}

} // namespace purchasing
