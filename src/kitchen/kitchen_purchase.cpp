#include "kitchen/kitchen_purchase.h"

#include "kitchen/kitchen_stock.h"
#include "purchasing/invoice_writing.h"
#include "stores/save_refused.h"
#include "stores/stock_floor.h"

#include "platform/db/database.h"
#include "platform/db/procedures.h"
#include "platform/db/transaction.h"

#include <QSqlQuery>
#include <limits>
#include <optional>

namespace kitchen {

purchasing::Charges ShopCharges::asInvoiceCharges() const
{
    purchasing::Charges c;
    c.salesTax = vat;
    // A round off counts against the bill, in the total as in the costs.
    c.otherCharges = Money() - roundOff;
    c.surcharge = loading;
    c.turnoverTax = unloading;
    c.resaleTax = freight;
    c.discount = discount;
    return c;
}

Money ShopPurchaseData::invoiceTotal() const
{
    Money total;
    for (const ShopPurchaseLine& line : lines)
        total += line.amount();
    return total;
}

Money ShopPurchaseData::grandTotal() const
{
    // The discount received is apart from the lines' own discounts.
    return purchasing::grandTotal(invoiceTotal(), charges.asInvoiceCharges(), Money());
}

Decimal ShopPurchase::ComputeUnitCost(Money rate, const ShopCharges& charges, Money invoiceTotal)
{
    return purchasing::landedCost(rate, charges.asInvoiceCharges(), invoiceTotal);
}

QString ShopPurchase::refusalOf(const ShopPurchaseData& invoice)
{
    return purchasing::invoiceRefusal(
        invoice.lines, invoice.invoiceTotal(), invoice.charges.asInvoiceCharges(),
        QStringLiteral("The lines of this invoice add up to 0.00, so its charges cannot be spread over them. "
                       "Correct the lines or clear the charges."));
}

namespace {

QVariantList headerArguments(int number, const ShopPurchaseData& invoice)
{
    const ShopCharges& c = invoice.charges;
    return {number,
            invoice.billNo.trimmed(),
            invoice.billDate,
            invoice.vendorId,
            c.loading.toString(),
            c.unloading.toString(),
            c.freight.toString(),
            c.vat.toString(),
            c.discount.toString(),
            c.roundOff.toString(),
            invoice.grandTotal().toString(),
            invoice.invoiceDate};
}

// What a stored invoice brought into the kitchen may have been used since:
// changing or deleting it must not leave the kitchen's stock short on any day.
stock::ReceiptChange receiptChange(db::Database& database, int number, const QVector<int>& newItems, const QDate& newDate)
{
    return stock::ReceiptChange(database, QStringLiteral("ShopItems"),
                                QStringLiteral("SELECT p.InvoiceDate, d.nItemNo FROM ShopPurchase p "
                                               "LEFT JOIN ShopPurchaseDetails d ON d.InvoiceNo = p.InvoiceNo "
                                               "WHERE p.InvoiceNo = ?"),
                                number, newItems, newDate, &KitchenStock::lowestFrom);
}

} // namespace

int ShopPurchase::save(db::Database& database, const ShopPurchaseData& invoice)
{
    if (const QString refusal = refusalOf(invoice); !refusal.isEmpty())
        throw stores::SaveRefused(refusal);
    purchasing::InvoiceWriting writing;
    writing.number = invoice.number;
    writing.header = [&invoice](int number) { return headerArguments(number, invoice); };
    writing.newHeaderTail = {QStringLiteral("N")};
    QVector<int> items;
    for (const ShopPurchaseLine& line : invoice.lines)
        items << line.itemCode.trimmed().toInt();
    writing.storedReceipt = [&](int number) { return receiptChange(database, number, items, invoice.invoiceDate); };
    writing.stockRefusal = QStringLiteral("The kitchen's stock of item %1 would fall below zero: part of what this "
                                          "invoice brought in has been used since. The invoice is not saved.");
    const Money total = invoice.invoiceTotal();
    for (const ShopPurchaseLine& line : invoice.lines)
        writing.lines.append({line.itemCode.trimmed(), line.qty.toString(3), line.discount.toString(), line.rate.toString(),
                              ComputeUnitCost(line.rate, invoice.charges, total).toString(4)});
    return purchasing::writeInvoice(database,
                                    {QStringLiteral("ShopPurchase"), QStringLiteral("spu_SHOPPURINSHDR"),
                                     QStringLiteral("spu_SHOPPURUPDHDR"), QStringLiteral("spu_SHOPPURDELDET"),
                                     QStringLiteral("spu_SHOPPURINSDET")},
                                    writing);
}

void ShopPurchase::remove(db::Database& database, int number)
{
    db::Transaction transaction(database);
    const stock::ReceiptChange change = receiptChange(database, number, {}, QDate());
    db::callProcedure(database, QStringLiteral("spu_SHOPPURDELDET"), {number});
    if (database.execAffected(QStringLiteral("DELETE FROM ShopPurchase WHERE InvoiceNo = ?"), {number}) == 0)
        throw db::DbError::other(QStringLiteral("Purchase invoice %1 no longer exists.").arg(number));
    change.check(QStringLiteral("Purchase invoice %1 cannot be deleted: the kitchen's stock of item %2 would fall "
                                "below zero, for part of what it brought in has been used since.")
                     .arg(number));
    database.announceChange(QStringLiteral("ShopPurchase"));
    transaction.commit();
}

std::optional<ShopPurchaseData> ShopPurchase::find(db::Database& database, int number)
{
    QSqlQuery h = database.exec(
        QStringLiteral("SELECT SupplierinvoiceNo, Supplierinvoicedate, VendorId, LoadingCharges, UnloadingCharges, "
                       "FreightCharges, SalesTax, Discount, OtherCharges, InvoiceTotal, InvoiceDate "
                       "FROM ShopPurchase WHERE InvoiceNo = ?"),
        {number});
    if (!h.next())
        return std::nullopt;
    ShopPurchaseData invoice;
    invoice.number = number;
    invoice.billNo = h.value(0).toString().trimmed();
    invoice.billDate = db::toDate(h.value(1));
    invoice.vendorId = h.value(2).toInt();
    ShopCharges& c = invoice.charges;
    c.loading = Money::fromValue(h.value(3));
    c.unloading = Money::fromValue(h.value(4));
    c.freight = Money::fromValue(h.value(5));
    c.vat = Money::fromValue(h.value(6));
    c.discount = Money::fromValue(h.value(7));
    c.roundOff = Money::fromValue(h.value(8));
    invoice.storedTotal = Money::fromValue(h.value(9));
    invoice.invoiceDate = db::toDate(h.value(10));

    QSqlQuery lines = database.exec(
        QStringLiteral("SELECT d.ItemCode, i.ItemName, u.Description, d.Qty, d.Discount, d.PurchaseRate, d.nUnitCost "
                       "FROM ShopPurchaseDetails d LEFT JOIN ShopItems i ON CAST(i.ItemCode AS INTEGER) = d.nItemNo "
                       "LEFT JOIN Unit u ON u.UnitCode = i.UnitCode WHERE d.InvoiceNo = ? ORDER BY d.nItemNo"),
        {number});
    while (lines.next())
        invoice.lines.append({lines.value(0).toString().trimmed(), lines.value(1).toString().trimmed(),
                              lines.value(2).toString().trimmed(), purchasing::quantityFromValue(lines.value(3)),
                              Money::fromValue(lines.value(4)), Money::fromValue(lines.value(5)),
                              Decimal::fromValue(lines.value(6))});
    return invoice;
}

} // namespace kitchen
