#pragma once

#include "platform/db/database_fwd.h"
#include "purchasing/purchase_amounts.h"
#include "purchasing/supplier_bill.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace db {
struct OrphanChange;
}

namespace kitchen {

using platform::Money;
using stores::Decimal;

// The charges of a kitchen bill. VAT, loading, unloading and freight raise
// the grand total and the items' costs; the round off and the discount
// received lower both.
struct ShopCharges {
    Money vat, roundOff, loading, unloading, freight, discount;
    // The same charges in the terms of the stores' invoice arithmetic.
    purchasing::Charges asInvoiceCharges() const;
};

struct ShopPurchaseLine {
    QString itemCode;  // as it stood on the line ('0012')
    QString itemName;  // empty when the item was deleted since
    QString unit;
    Decimal qty;
    Money discount;
    Money rate;
    Decimal unitCost; // as stored; worked out again on every save
    Money amount() const { return purchasing::lineAmount(qty, rate, discount); }
};

struct ShopPurchaseData : purchasing::SupplierBill {
    // The vendor's name as the window took it with its number, which the
    // save checks still go together; empty: not checked.
    QString vendorName;
    ShopCharges charges;
    QVector<ShopPurchaseLine> lines;

    Money invoiceTotal() const;
    Money grandTotal() const;
};

// The kitchen's purchase invoices (ShopPurchase, ShopPurchaseDetails),
// written through the four kitchen invoice procedures in one transaction.
class ShopPurchase {
public:
    // The landed cost of one unit at the rate: the rate raised by the bill's
    // charges in proportion to the invoice total, to four places.
    static Decimal ComputeUnitCost(Money rate, const ShopCharges& charges, Money invoiceTotal);
    // Why the invoice cannot be saved, or an empty text.
    static QString refusalOf(const ShopPurchaseData& invoice);
    // Saves a new invoice (number 0: drawn inside the transaction) or rewrites
    // a stored one, keeping its number; every line carries its unit cost.
    static int save(db::Database& database, const ShopPurchaseData& invoice);
    // Deletes the invoice's lines and header in one transaction.
    static void remove(db::Database& database, int number);
    // The stored invoice with its lines in code order; a line whose item or
    // unit was deleted keeps its code, quantity and rate.
    static std::optional<ShopPurchaseData> find(db::Database& database, int number);
};

// The check of the list of rows naming deleted entries for purchase lines
// given another kitchen item: a line names its item twice, by its code as it
// stands and by the code's number (which the list writes and the stock counts
// by), and the code goes with the number, as the invoice's save writes them.
// Lines of a purchase no longer there are given a purchase first.
void writePurchaseLineItemMend(db::Database& database, const db::OrphanChange& change);
// A give of purchase lines (another item, or another purchase) changes the
// kitchen's stock of the items they then name: it takes their stock's locks.
void lockPurchaseLinesStock(db::Database& database, const db::OrphanChange& change);

} // namespace kitchen
