/*
 * Posts the ledger voucher of a purchase invoice and writes its number back to the invoice. Under
 * a lock named after the invoice, post() reads the invoice, looks up the vendor's account and the
 * accounts of the items' categories, and builds a voucher line for each invoice line whose item
 * has one. Each reason not to post is checked before the old voucher is cancelled, so those exits
 * return a VoucherOutcome with its reason and leave the earlier voucher as it was. The locks are
 * also offered on their own, for one invoice or several.
 */
#include "purchasing/purchase_voucher.h"

#include "purchasing/purchase_invoice.h"
#include "platform/accounts/accounts_link.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/menu_tree.h"
#include "shell/orphan_rows_list.h"

#include <QSqlQuery>

namespace purchasing {

QString PurchaseVoucher::narration(const QString& discountText)
{
    // The text is compared as an amount, not as characters, so 0 and 0.00 both give the wording
    // without a discount. Otherwise the text goes into the sentence unchanged.
    if (Money::fromValue(discountText) == Money())
        return QStringLiteral("Being charges for Items Purchased");
    return QStringLiteral("Being charges for Items Purchased and a Discount of TSHS. ") + discountText
        + QStringLiteral(" was given");
}

namespace {

// Why an invoice whose vendor holds no ledger account is not posted, and what
// the office can do: give the vendor an account, give the invoice a vendor
// that exists, or nothing where the invoice is kept naming none.
QString noLedgerAccountReason(const PurchaseInvoiceData& invoice, bool vendorExists)
{
    // This case comes first because such an invoice would otherwise get one of the messages below,
    // which ask for a correction and a new posting.
    if (!invoice.keptVendorNumber.isEmpty())
        return QStringLiteral("Purchase invoice %1 names no vendor: vendor %2 no longer exists, and the invoice is kept "
                              "as it was accounted, its amounts as the accounts hold them. No voucher is posted for it.")
            .arg(invoice.number)
            .arg(invoice.keptVendorNumber);
    if (!vendorExists)
        return QStringLiteral("Vendor %1 no longer exists: no voucher was posted for purchase invoice %2. Give the "
                              "invoice a vendor that exists in %3, then press Create Voucher again.")
            .arg(invoice.vendorId)
            .arg(invoice.number)
            .arg(shell::menuPath(shell::orphan_rows::kMenuItem));
    return QStringLiteral("Vendor %1 has no ledger account: no voucher was posted for purchase invoice %2. Give the "
                          "vendor one in %3 (choose the vendor, then the Create ledger button beside its number), "
                          "then press Create Voucher again.")
        .arg(invoice.vendorId)
        .arg(invoice.number)
        .arg(shell::menuPath("mnuVendor"));
}

} // namespace

VoucherOutcome PurchaseVoucher::post(db::Database& database, accounts::AccountsLink& link, int locationCode,
                                     int invoiceNo, Posting posting)
{
    return db::runInTransaction(database, [&] {
        VoucherOutcome outcome;
        // Another workstation posting this invoice waits here; what it posted
        // is read below.
        lockVoucher(database, invoiceNo);
        const std::optional<PurchaseInvoiceData> invoice = PurchaseInvoice::find(database, invoiceNo);
        // Only a first posting stops here. ReplaceAfterSave goes on with the same invoice and
        // cancels the old voucher further down.
        if (invoice && invoice->voucherPosted && posting == Posting::First) {
            outcome.alreadyPassed = true;
            outcome.reason = QString::fromLatin1(kVoucherAlreadyPassed);
            return outcome;
        }
        if (!invoice || invoice->lines.isEmpty()) {
            outcome.reason = QStringLiteral("Purchase invoice %1 was not found: no voucher was posted.").arg(invoiceNo);
            return outcome;
        }
        const QVariant party =
            database.scalar(QStringLiteral("SELECT nAccCode FROM Vendor WHERE VendorID = ?"), {invoice->vendorId});
        // An invalid value is taken as no vendor row, and null or 0 as a vendor without an
        // account. All of them stop the posting, but only the first is reported as a vendor that
        // no longer exists.
        if (!party.isValid() || party.isNull() || party.toInt() == 0) {
            outcome.reason = noLedgerAccountReason(*invoice, party.isValid());
            return outcome;
        }

        // The codes are gathered first so that one query serves the whole invoice. An item on two
        // lines is listed twice here but has one entry in accountOf.
        QVector<int> items;
        for (const InvoiceLine& line : invoice->lines)
            items << line.itemCode;
        const QHash<int, int> accountOf = accountsOfItems(database, items);

        std::vector<accounts::VoucherLine> lines;
        for (const InvoiceLine& line : invoice->lines) {
            // A line without an item name is called by its padded code, so item 37 appears as 0037
            // in the voucher line or in leftOut.
            const QString name = line.itemName.isEmpty() ? QStringLiteral("%1").arg(line.itemCode, 4, 10, QLatin1Char('0'))
                                                         : line.itemName;
            // An item without an account does not stop the posting: the voucher carries the
            // remaining lines, and the caller learns the omitted names from leftOut.
            if (!accountOf.contains(line.itemCode)) {
                outcome.leftOut << name;
                continue;
            }
            lines.push_back({accountOf.value(line.itemCode), 0, QStringLiteral("Purchase Item - ") + name,
                             postedAmount(line), 1});
        }
        if (lines.empty()) {
            outcome.reason = QStringLiteral("No item of purchase invoice %1 belongs to a category with a ledger account: "
                                            "no voucher was posted.")
                                 .arg(invoiceNo);
            return outcome;
        }

        const Money discount = invoice->charges.discount;
        const QString narrationText = narration(discount.toString(-1));
        // A number naming no voucher of the accounts has nothing to cancel.
        if (invoice->voucherPosted)
            link.CancelVoucher(locationCode, invoice->voucherNo);
        // CreateVoucher fills this with the new voucher's number, so the invoice can be updated
        // only after that call.
        QString document;
        link.CreateVoucher(locationCode, 5, invoice->invoiceDate, 5, lines, 0, QStringLiteral("TSHS"), party.toInt(), 0,
                           QString(), invoice->billDate.toString(QStringLiteral("dd/MM/yyyy")), narrationText, QString(), 0,
                           document);
        PurchaseInvoice::setVoucherNo(database, invoiceNo, document);
        outcome.posted = true;
        outcome.documentNumber = document;
        return outcome;
    });
}

namespace {

// Both lock methods build their names here, so a lock on several invoices and the lock of a single
// posting meet on the same name. Invoice 120 gives Purchase.sVoucherNo.120, which leaves other
// invoices free.
QString voucherLockOf(int invoiceNo)
{
    return QStringLiteral("Purchase.sVoucherNo.%1").arg(invoiceNo);
}

} // namespace

void PurchaseVoucher::lockVoucher(db::Database& database, int invoiceNo)
{
    db::lockName(database, voucherLockOf(invoiceNo));
}

void PurchaseVoucher::lockVouchers(db::Database& database, const QVector<int>& invoices)
{
    QStringList names;
    for (const int invoiceNo : invoices)
        names << voucherLockOf(invoiceNo);
    db::lockNames(database, names);
}

// For example, 10 at a rate of 250 with a line discount of 100 posts 2400. The discount among the
// invoice's charges is not taken off here; post() only mentions it in the narration.
Money PurchaseVoucher::postedAmount(const InvoiceLine& line)
{
    return times(line.qty, line.rate) - line.discount;
}

QHash<int, int> PurchaseVoucher::accountsOfItems(db::Database& database, const QVector<int>& items)
{
    QHash<int, int> accountOf;
    if (items.isEmpty())
        return accountOf;
    // The inner joins drop an item whose group or category row is missing, so it ends up like an
    // item whose category has no account.
    const db::QueryRows rows = database.readAll(
        QStringLiteral("SELECT i.Itemcode, c.nAccCode FROM Items i JOIN CategoryGroup g ON g.GroupCode = i.GroupCode "
                       "JOIN Category c ON c.CategoryCode = g.CategoryCode WHERE i.Itemcode IN (SELECT n FROM %1 k)")
            .arg(database.dialect().numberList()),
        {db::numberListValue(QList<int>(items.cbegin(), items.cend()))});
    // An account of 0 counts as none, like null, so callers need only ask whether the hash
    // contains the item.
    for (const QVariantList& row : rows.rows)
        if (!row.value(1).isNull() && row.value(1).toInt() != 0)
            accountOf.insert(row.value(0).toInt(), row.value(1).toInt());
    return accountOf;
}

} // namespace purchasing
