#include "kitchen/kitchen_purchase.h"

#include "kitchen/kitchen_stock.h"
#include "kitchen/named_kitchen_items.h"
#include "purchasing/shown_lines.h"
#include "purchasing/invoice_writing.h"
#include "stores/save_refused.h"
#include "stores/stock_floor.h"
#include "stores/stock_quantities.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"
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
    return purchasing::amountsTotal(lines);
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
    // The round off, taken off the bill, may be below zero; no other charge may.
    if (QString refusal = purchasing::chargesRefusal(invoice.charges.asInvoiceCharges(), &purchasing::Charges::otherCharges);
        !refusal.isEmpty())
        return refusal;
    return purchasing::invoiceRefusal(
        invoice.lines, invoice.invoiceTotal(), invoice.charges.asInvoiceCharges(),
        QStringLiteral("The lines of this invoice add up to 0.00, so its charges cannot be spread over them. "
                       "Correct the lines or clear the charges."));
}

namespace {

const purchasing::InvoiceProcedures kShopPurchaseProcedures{
    QStringLiteral("ShopPurchase"), QStringLiteral("spu_SHOPPURINSHDR"), QStringLiteral("spu_SHOPPURUPDHDR"),
    QStringLiteral("spu_SHOPPURDELDET"), QStringLiteral("spu_SHOPPURINSDET")};

// The charge columns of ShopPurchase, in the order of its header procedures.
const purchasing::ChargeColumns<ShopCharges> kShopChargeColumns{&ShopCharges::loading, &ShopCharges::unloading,
                                                                &ShopCharges::freight, &ShopCharges::vat,
                                                                &ShopCharges::discount, &ShopCharges::roundOff};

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
    writing.header = [&invoice](int number) {
        return purchasing::billHeaderArguments(number, invoice, invoice.charges, kShopChargeColumns,
                                               invoice.grandTotal());
    };
    writing.newHeaderTail = {QStringLiteral("N")};
    QVector<int> items;
    for (const ShopPurchaseLine& line : invoice.lines)
        items << line.itemCode.trimmed().toInt();
    // The items stay until the invoice is stored; the vendor is kept by the
    // schema. An invoice saved again keeps the items its lines name already
    // as they stand.
    writing.beforeWrite = [&database, &items, &invoice] {
        refuseDeletedKitchenItems(database, items, QStringLiteral("the invoice is not saved."), [&] {
            return invoice.number == 0 ? QVector<int>()
                                       : storedKitchenItems(database, QStringLiteral("ShopPurchaseDetails"),
                                                            QStringLiteral("nItemNo"), QStringLiteral("InvoiceNo = ?"),
                                                            {invoice.number});
        });
        // The vendor and the items are still those the window showed.
        db::refuseReplacedEntries(database, {purchasing::shownVendor(invoice.vendorId, invoice.vendorName)},
                                  QStringLiteral("the invoice is not saved."));
        refuseReplacedKitchenItems(database, shownKitchenItems(invoice.lines),
                                   QStringLiteral("the invoice is not saved."));
        // What a new invoice brings in changes its items' stock: under their
        // locks (a stored one's are taken with it, by receiptChange).
        if (invoice.number == 0)
            KitchenStock::lockItems(database, items);
    };
    writing.storedReceipt = [&](int number) { return receiptChange(database, number, items, invoice.invoiceDate); };
    writing.stockRefusal = QStringLiteral("The kitchen's stock of item %1 would fall below zero: part of what this "
                                          "invoice brought in has been used since. The invoice is not saved.");
    const Money total = invoice.invoiceTotal();
    for (const ShopPurchaseLine& line : invoice.lines)
        writing.lines.append({line.itemCode.trimmed(), line.qty.toString(3), line.discount.toString(), line.rate.toString(),
                              ComputeUnitCost(line.rate, invoice.charges, total).toString(4)});
    return purchasing::writeInvoice(database, kShopPurchaseProcedures, writing);
}

void ShopPurchase::remove(db::Database& database, int number)
{
    purchasing::InvoiceRemoval removal;
    removal.storedReceipt = [&database](int stored) { return receiptChange(database, stored, {}, QDate()); };
    removal.stockRefusal = QStringLiteral("Purchase invoice %1 cannot be deleted: the kitchen's stock of item %2 would "
                                          "fall below zero, for part of what it brought in has been used since.");
    purchasing::removeInvoice(database, kShopPurchaseProcedures, number, removal);
}

std::optional<ShopPurchaseData> ShopPurchase::find(db::Database& database, int number)
{
    QSqlQuery h = database.exec(
        QStringLiteral("SELECT SupplierinvoiceNo, Supplierinvoicedate, VendorId, InvoiceTotal, InvoiceDate, "
                       "LoadingCharges, UnloadingCharges, FreightCharges, SalesTax, Discount, OtherCharges "
                       "FROM ShopPurchase WHERE InvoiceNo = ?"),
        {number});
    if (!h.next())
        return std::nullopt;
    ShopPurchaseData invoice;
    purchasing::readSupplierBill(h, number, invoice);
    purchasing::readCharges(h, kShopChargeColumns, invoice.charges);

    QSqlQuery lines = database.exec(
        QStringLiteral("SELECT d.ItemCode, %1, u.Description, d.Qty, d.Discount, d.PurchaseRate, d.nUnitCost "
                       "FROM ShopPurchaseDetails d LEFT JOIN ShopItems i ON CAST(i.ItemCode AS INTEGER) = d.nItemNo "
                       "LEFT JOIN Unit u ON u.UnitCode = i.UnitCode WHERE d.InvoiceNo = ? ORDER BY d.nItemNo")
            .arg(kitchenItemNameSql(QStringLiteral("d.nItemNo"))),
        {number});
    while (lines.next())
        invoice.lines.append({lines.value(0).toString().trimmed(), lines.value(1).toString().trimmed(),
                              lines.value(2).toString().trimmed(), stock::quantityOf(lines.value(3)),
                              Money::fromValue(lines.value(4)), Money::fromValue(lines.value(5)),
                              Decimal::fromValue(lines.value(6))});
    return invoice;
}

void lockPurchaseLinesStock(db::Database& database, const db::OrphanChange& change)
{
    if (!change.entry.isValid())
        return;
    // The lines then count in the stock of the item they name, from the date
    // of their purchase.
    QVector<int> items;
    if (change.gives("nItemNo"))
        items << change.entry.toInt();
    else
        for (const QVariantList& line :
             database.readAll(QStringLiteral("SELECT nItemNo FROM ShopPurchaseDetails WHERE %1").arg(change.rows.sql),
                              change.rows.params)
                 .rows)
            items << line.value(0).toInt();
    KitchenStock::lockItems(database, items);
}

void writePurchaseLineItemMend(db::Database& database, const db::OrphanChange& change)
{
    if (!change.entry.isValid())
        return;
    lockPurchaseLinesStock(database, change);
    // A row written twice in one transaction has its references looked at
    // again on a server: a line of a gone purchase would be refused there.
    if (database
            .scalar(QStringLiteral("SELECT 1 FROM ShopPurchaseDetails WHERE %1 AND NOT EXISTS (SELECT 1 FROM ShopPurchase p "
                                   "WHERE p.InvoiceNo = ShopPurchaseDetails.InvoiceNo) LIMIT 1")
                        .arg(change.rows.sql),
                    change.rows.params)
            .isValid())
        throw db::CodeRefusal(QStringLiteral("The kitchen purchase of some of these lines no longer exists: give them "
                                             "another purchase first, then another item: nothing is changed."));
    database.exec(QStringLiteral("UPDATE ShopPurchaseDetails SET ItemCode = ? WHERE %1").arg(change.rows.sql),
                  QVariantList{change.entry.toString().trimmed()} + change.rows.params);
}

} // namespace kitchen
