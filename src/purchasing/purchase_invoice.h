#pragma once

#include "platform/db/database_fwd.h"
#include "purchasing/purchase_amounts.h"
#include "purchasing/quantity_line.h"
#include "purchasing/supplier_bill.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace db {
struct OrphanChange;
}

namespace purchasing {

// One line of a purchase invoice: the item and its quantity, priced.
struct InvoiceLine : QuantityLine {
    Money discount;
    Money rate;
    Money salesTax;
    Money exciseDuty;
    Decimal landedCost; // as stored; worked out again on every save
    Money amount() const { return lineAmount(qty, rate, discount, salesTax, exciseDuty); }
};

// The status of an invoice marked accounted by the accounts: its amounts
// stand as they were posted.
inline constexpr const char* kAccountedStatus = "A";

struct PurchaseInvoiceData : SupplierBill {
    // As the window showed it: the save refuses a vendor number given since
    // to another vendor (and likewise each line's item by its itemName).
    QString vendorName;
    // The number of the vendor an invoice kept naming none named (its vendor
    // gone); empty for any other.
    QString keptVendorNumber;
    Charges charges;
    int orderId = 0; // the order the invoice was made from, 0 for a direct invoice
    QString status = QStringLiteral("Y");
    QString voucherNo;
    QVector<InvoiceLine> lines;
    // As find reads them (invoiceVoucherPostedSql, invoiceClosedSql).
    bool voucherPosted = false;
    bool closed = false;

    Money invoiceTotal() const;  // the sum of the line amounts
    Money lineDiscounts() const; // the sum of the line discounts
    Money grandTotal() const;
};

// The purchase invoices (Purchase, PurchaseDetails), written through the four
// invoice procedures.
class PurchaseInvoice {
public:
    // Why the invoice cannot be saved as it stands, or an empty text: charges
    // to spread over an invoice whose lines total 0.00.
    static QString refusalOf(const PurchaseInvoiceData& invoice);
    // Saves a new invoice (number 0: drawn under the table's lock inside the
    // transaction) or rewrites a stored one; an invoice made from an order marks
    // the order supplied in the same transaction. Each line carries its landed
    // cost. Returns the number.
    static int save(db::Database& database, const PurchaseInvoiceData& invoice);
    // Deletes the invoice and its lines and opens its order again, in one
    // transaction; refused for an accounted invoice.
    static void remove(db::Database& database, int number);
    // The stored invoice, its lines in item-code order; a line whose item or
    // unit was deleted keeps its code, quantity and rate.
    static std::optional<PurchaseInvoiceData> find(db::Database& database, int number);
    // The document number of the voucher posted for the invoice (empty for none).
    static void setVoucherNo(db::Database& database, int number, const QString& voucherNo);
};

// The check of the list of rows naming deleted entries, for invoices given another order: the order must be open, and is then
// marked supplied, as a new invoice's save marks the order it is made from.
void checkInvoiceOrderMend(db::Database& database, const db::OrphanChange& change);

// Conditions over a Purchase row, its columns named with `alias` ("p."
// or empty, for the row of the statement's Purchase where no other table
// holds its column names).
//
// Its voucher in the accounts, a fac_postedmast row named `voucher`: the
// one sVoucherNo names at the school's accounting location (the one the
// purchase window posts at).
QString invoiceVoucherSql(const QString& alias, const QString& voucher);
// Its voucher is posted: that voucher stands in the accounts with its
// ledger lines.
QString invoiceVoucherPostedSql(const QString& alias = QString());
// It is accounted, its amounts standing in the accounts as they were
// posted: its voucher is posted (every release's save posts it, leaving
// Status as it was), or the accounts marked it accounted (Status 'A').
// Nothing that leaves the voucher standing may change what it says.
QString invoiceAccountedSql(const QString& alias = QString());
// It is closed to the Purchase Invoice window, whose Edit and Delete it
// refuses: marked accounted, or posted with no vendor holding a ledger
// account (its vendor gone, or kept naming none) for a save to post it again
// to, so that a change would leave its voucher saying what it no longer does.
// A posted invoice whose vendor holds one is changed there, its save posting
// the voucher anew in place of the one before.
QString invoiceClosedSql(const QString& alias);

// Whether the stored invoice is accounted; read under its voucher's lock
// (PurchaseVoucher::lockVoucher), which a posting takes too.
bool invoiceIsAccounted(db::Database& database, int number);

} // namespace purchasing
