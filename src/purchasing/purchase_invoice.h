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

// The status of an invoice whose voucher is in the accounts: its amounts
// stand as they were posted.
inline constexpr const char* kAccountedStatus = "A";

struct PurchaseInvoiceData : SupplierBill {
    QString vendorName;
    Charges charges;
    int orderId = 0; // the order the invoice was made from, 0 for a direct invoice
    QString status = QStringLiteral("Y");
    QString voucherNo;
    QVector<InvoiceLine> lines;

    bool accounted() const { return status == QLatin1String(kAccountedStatus); }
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

// Whether the stored invoice is accounted.
bool invoiceIsAccounted(db::Database& database, int number);

} // namespace purchasing
