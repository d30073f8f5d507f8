#pragma once

#include <QString>
#include <QStringList>

namespace accounts {
class AccountsLink;
}
namespace db {
class Database;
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
};

// The voucher of a purchase invoice: one line per item, charged to the
// ledger account of the item's category, against the vendor's own ledger
// account. An invoice has one voucher: posting it again replaces the voucher
// posted before, in one transaction with the new one.
class PurchaseVoucher {
public:
    static QString narration(const QString& discountText);
    static VoucherOutcome post(db::Database& database, accounts::AccountsLink& link, int locationCode, int invoiceNo);
};

} // namespace purchasing
