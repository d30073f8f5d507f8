#pragma once

#include "platform/db/database_fwd.h"

#include "platform/money.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace accounts {
class AccountsLink;
}

namespace purchasing {

struct InvoiceLine;

// What posting an invoice's voucher came to.
struct VoucherOutcome {
    bool posted = false;
    QString documentNumber;
    // Items whose categories have no ledger account, left out of the voucher.
    QStringList leftOut;
    // Why nothing was posted (empty when posted).
    QString reason;
    // Nothing was posted because the invoice has its voucher already.
    bool alreadyPassed = false;
};

// What the purchase window tells a user whose invoice has its voucher already.
inline constexpr const char* kVoucherAlreadyPassed = "Voucher already passed";

// The voucher of a purchase invoice: one line per item, charged to the
// ledger account of the item's category, against the vendor's own ledger
// account. An invoice has one voucher. Posting runs in one transaction that
// first locks the invoice's voucher and reads the invoice again: a first
// posting posts nothing for an invoice that has its voucher (alreadyPassed),
// whoever posted it meanwhile; the posting after a save replaces the voucher
// posted before with the new one.
class PurchaseVoucher {
public:
    enum class Posting { First, ReplaceAfterSave };
    static QString narration(const QString& discountText);
    static VoucherOutcome post(db::Database& database, accounts::AccountsLink& link, int locationCode, int invoiceNo,
                               Posting posting = Posting::First);
    // Taken by the posting, and by every change of an accounted invoice
    // that is checked against the voucher posted for it.
    static void lockVoucher(db::Database& database, int invoiceNo);
    // The same for several invoices, in the order given, in one statement.
    static void lockVouchers(db::Database& database, const QVector<int>& invoices);
    // What a line posts to its account: its quantity at its rate less its discount.
    static platform::Money postedAmount(const InvoiceLine& line);
    // The ledger account each item's purchases post to, its category's; an
    // item whose category has none is not among them.
    static QHash<int, int> accountsOfItems(db::Database& database, const QVector<int>& items);
};

} // namespace purchasing
