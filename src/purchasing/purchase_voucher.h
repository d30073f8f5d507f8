#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <QStringList>

namespace accounts {
class AccountsLink;
}

namespace purchasing {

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
};

} // namespace purchasing
