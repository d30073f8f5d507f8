#include "purchasing/accounted_invoice_mends.h"

#include "purchasing/purchase_invoice.h"
#include "purchasing/purchase_voucher.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"

#include <QSqlQuery>

#include <algorithm>

namespace purchasing {

namespace {

const QString kUnchanged = QStringLiteral("nothing is changed.");

struct Posting {
    int account = 0;
    Money amount;
};

struct PostedVoucher {
    QString number;
    int party = 0;
    // The lines' postings, the party's left out.
    QVector<Posting> lines;
};

// The vouchers the accounts hold for the invoices at the school's
// accounting location (the one the purchase window posts at), by invoice:
// one statement for them all. An invoice with none is not among them.
QHash<int, PostedVoucher> postedVouchersOf(db::Database& database, const QVector<int>& invoices)
{
    QHash<int, PostedVoucher> vouchers;
    if (invoices.isEmpty())
        return vouchers;
    database.readEach(
        QStringLiteral("SELECT p.InvoiceNo, m.pvtransno, m.npartyacc, d.nacccode, d.namount FROM Purchase p "
                       "JOIN fac_postedmast m ON %1 "
                       "LEFT JOIN fac_posteddtl d ON d.cploccode = m.cploccode AND d.pvtransno = m.pvtransno "
                       "AND d.nlineno > 0 WHERE p.InvoiceNo IN (SELECT n FROM %2 k) ORDER BY p.InvoiceNo, d.nlineno")
            .arg(invoiceVoucherSql(QStringLiteral("p."), QStringLiteral("m")), database.dialect().numberList()),
        {db::numberListValue(QList<int>(invoices.cbegin(), invoices.cend()))}, [&vouchers](const QSqlQuery& row) {
            PostedVoucher& voucher = vouchers[row.value(0).toInt()];
            voucher.number = row.value(1).toString().trimmed();
            voucher.party = row.value(2).toInt();
            if (!row.value(3).isNull())
                voucher.lines.push_back({row.value(3).toInt(), Money::fromValue(row.value(4))});
        });
    return vouchers;
}

// The invoices `sql` selects for the change's rows (its %1), in number
// order: the order their vouchers are locked in.
QVector<int> invoicesOf(db::Database& database, const QString& sql, const db::BoundQuery& rows)
{
    QVector<int> numbers;
    for (const QVariantList& row : database.readAll(sql.arg(rows.sql), rows.params).rows)
        numbers << row.value(0).toInt();
    return numbers;
}

// The accounted invoices among `invoices` (in number order), read once
// their vouchers' locks are held, taken in that order as a posting takes
// its one: an invoice posted meanwhile is read posted, and none is posted
// again until the change is written.
QVector<int> lockedAccountedOf(db::Database& database, const QVector<int>& invoices)
{
    if (invoices.isEmpty())
        return {};
    PurchaseVoucher::lockVouchers(database, invoices);
    QVector<int> accounted;
    database.readEach(QStringLiteral("SELECT InvoiceNo FROM Purchase WHERE InvoiceNo IN (SELECT n FROM %1 k) AND %2 "
                                     "ORDER BY InvoiceNo")
                          .arg(database.dialect().numberList(), invoiceAccountedSql()),
                      {db::numberListValue(QList<int>(invoices.cbegin(), invoices.cend()))},
                      [&accounted](const QSqlQuery& row) { accounted << row.value(0).toInt(); });
    return accounted;
}

// "ledger account 19 (OLD SUPPLIER)": the account and the name it was opened with.
QString accountInWords(db::Database& database, int account)
{
    const QString name = database
                             .scalar(QStringLiteral("SELECT vaccdesc FROM fac_accmast WHERE pnacccode = ?"), {account})
                             .toString()
                             .trimmed();
    return name.isEmpty() ? QStringLiteral("ledger account %1").arg(account)
                          : QStringLiteral("ledger account %1 (%2)").arg(account).arg(name);
}

// "ACME SUPPLIES (3), ...": the names and numbers of the rows `sql` reads.
QString namesInWords(db::Database& database, const QString& sql, const QVariantList& params)
{
    QStringList names;
    for (const QVariantList& row : database.readAll(sql, params).rows)
        names << QStringLiteral("%1 (%2)").arg(row.value(0).toString().trimmed(), row.value(1).toString().trimmed());
    return names.join(QStringLiteral(", "));
}

QString accountOfVendorInWords(const QVariant& account)
{
    return account.isNull() || account.toInt() == 0 ? QStringLiteral("has no ledger account")
                                                    : QStringLiteral("has ledger account %1").arg(account.toInt());
}

QString vendorRefusal(db::Database& database, const db::OrphanChange& change, int invoiceNo,
                      const PostedVoucher& voucher, const QVariant& account)
{
    const QString holders = namesInWords(
        database, QStringLiteral("SELECT VendorName, VendorID FROM Vendor WHERE nAccCode = ? ORDER BY VendorID"),
        {voucher.party});
    const QString route =
        holders.isEmpty()
            ? QStringLiteral("No vendor has that ledger account now: Take Out here keeps the invoice naming no vendor, "
                             "with the number of the one it named: %1")
                  .arg(kUnchanged)
            : QStringLiteral("Give it a vendor with that ledger account (%1), or Take Out here, which keeps it naming "
                             "no vendor, with the number of the one it named: %2")
                  .arg(holders, kUnchanged);
    return QStringLiteral("Purchase invoice %1 is accounted: its voucher %2 credited %3, and %4 %5. %6")
        .arg(invoiceNo)
        .arg(voucher.number, accountInWords(database, voucher.party),
             db::orphanEntryInWords(database, change.group, change.entry), accountOfVendorInWords(account), route);
}

// A line of an invoice as its voucher posts it.
struct PostedLine {
    int item = 0;
    Money amount;
    bool given = false; // one of the rows the change gives the item
    bool itemGone = false;
};

// The lines of the invoices, by invoice: one statement for them all.
QHash<int, QVector<PostedLine>> postedLinesOf(db::Database& database, const QVector<int>& invoices,
                                              const db::BoundQuery& rows)
{
    QHash<int, QVector<PostedLine>> lines;
    database.readEach(
        QStringLiteral("SELECT InvoiceNo, ItemCode, Qty, PurchaseRate, Discount, CASE WHEN %1 THEN 1 ELSE 0 END, "
                       "CASE WHEN EXISTS (SELECT 1 FROM Items i WHERE i.Itemcode = PurchaseDetails.ItemCode) "
                       "THEN 0 ELSE 1 END FROM PurchaseDetails WHERE InvoiceNo IN (SELECT n FROM %2 k) "
                       "ORDER BY InvoiceNo, ItemCode")
            .arg(rows.sql, database.dialect().numberList()),
        rows.params + QVariantList{db::numberListValue(QList<int>(invoices.cbegin(), invoices.cend()))},
        [&lines](const QSqlQuery& row) {
            InvoiceLine line;
            line.qty = Decimal::fromValue(row.value(2));
            line.rate = Money::fromValue(row.value(3));
            line.discount = Money::fromValue(row.value(4));
            lines[row.value(0).toInt()].push_back({row.value(1).toInt(), PurchaseVoucher::postedAmount(line),
                                                   row.value(5).toInt() == 1, row.value(6).toInt() == 1});
        });
    return lines;
}

// Takes out of `postings` one posting of the amount to the account (0: to
// any account); whether one was there.
bool takePosting(QVector<Posting>& postings, int account, const Money& amount)
{
    for (qsizetype at = 0; at < postings.size(); ++at)
        if (postings.at(at).amount == amount && (account == 0 || postings.at(at).account == account)) {
            postings.remove(at);
            return true;
        }
    return false;
}

QString lineRefusal(db::Database& database, const db::OrphanChange& change, int invoiceNo, const PostedVoucher& voucher,
                    const Money& amount, const QVector<Posting>& unexplained, int given)
{
    // The account of a posting of the line's amount that no other line
    // explains; 0 where the voucher left the line out.
    int posted = 0;
    for (const Posting& posting : unexplained)
        if (posting.amount == amount) {
            posted = posting.account;
            break;
        }
    const QString line = QStringLiteral("the line of item %1").arg(change.group.missingKey.trimmed());
    const QString postedWords = posted != 0 ? QStringLiteral("posted %1 to %2").arg(line, accountInWords(database, posted))
                                       : QStringLiteral("left %1 out, posting it to no ledger account").arg(line);
    QString route;
    if (posted != 0) {
        const QString categories = namesInWords(
            database, QStringLiteral("SELECT Description, CategoryCode FROM Category WHERE nAccCode = ? ORDER BY CategoryCode"),
            {posted});
        route = categories.isEmpty()
                    ? QStringLiteral("Only an item whose purchases post to ledger account %1 takes the line, and no item "
                                     "category has that account now: %2")
                          .arg(posted)
                          .arg(kUnchanged)
                    : QStringLiteral("Give the line an item of a category whose purchases post to ledger account %1: %2 "
                                     "(Item Master, Items makes one in a group of such a category): %3")
                          .arg(posted)
                          .arg(categories, kUnchanged);
    } else {
        const QString categories = namesInWords(
            database,
            QStringLiteral("SELECT Description, CategoryCode FROM Category WHERE nAccCode IS NULL OR nAccCode = 0 "
                           "ORDER BY CategoryCode"),
            {});
        route = categories.isEmpty()
                    ? QStringLiteral("Only an item whose purchases post to no ledger account takes the line, and every "
                                     "item category has one now: %1")
                          .arg(kUnchanged)
                    : QStringLiteral("Give the line an item of a category with no ledger account: %1 (Item Master, "
                                     "Items makes one in a group of such a category): %2")
                          .arg(categories, kUnchanged);
    }
    return QStringLiteral("Purchase invoice %1 is accounted: its voucher %2 %3, and %4 posts to %5. %6")
        .arg(invoiceNo)
        .arg(voucher.number, postedWords, db::orphanEntryInWords(database, change.group, change.entry),
             given != 0 ? accountInWords(database, given) : QStringLiteral("no ledger account"), route);
}

// Why the invoice's voucher would no longer be true with the change's lines
// given the item (its account `given`, 0 for none), or an empty text. The
// lines left as they are explain their postings first; each line given the
// item must then find its own posting, to the item's account. A line the
// voucher left out takes an item of no account; a posting of its amount no
// line explains may be another line's whose item is gone too, which that
// line may still take: only more such postings than those lines refuse it.
QString lineItemRefusal(db::Database& database, const db::OrphanChange& change, int invoiceNo,
                        const PostedVoucher& voucher, const QVector<PostedLine>& lines,
                        const QHash<int, int>& accountOf, int given)
{
    QVector<Posting> left = voucher.lines;
    for (const PostedLine& line : lines)
        if (!line.given && accountOf.contains(line.item))
            takePosting(left, accountOf.value(line.item), line.amount);
    const QVector<Posting> unexplained = left;
    const auto countOf = [](const auto& list, const auto& counted) {
        return std::count_if(list.cbegin(), list.cend(), counted);
    };
    for (const PostedLine& line : lines) {
        if (!line.given)
            continue;
        const bool kept =
            given != 0 ? takePosting(left, given, line.amount)
                       : countOf(left, [&](const Posting& posting) { return posting.amount == line.amount; })
                             <= countOf(lines, [&](const PostedLine& other) {
                                    return !other.given && other.itemGone && other.amount == line.amount;
                                });
        if (!kept)
            return lineRefusal(database, change, invoiceNo, voucher, line.amount, unexplained, given);
    }
    return QString();
}

} // namespace

void checkInvoiceVendorMend(db::Database& database, const db::OrphanChange& change)
{
    const QString ofRows = QStringLiteral("SELECT InvoiceNo FROM Purchase WHERE (%1) ORDER BY InvoiceNo");
    if (!change.entry.isValid()) {
        // Only accounted invoices are kept naming none: any other is given
        // another vendor, as its own window may give it. Read under the
        // vouchers' locks of every invoice of the group.
        const QVector<int> group = invoicesOf(database, ofRows, db::orphanGroupRows(database, change.group));
        if (!group.isEmpty() && lockedAccountedOf(database, group).isEmpty())
            throw db::CodeRefusal(QStringLiteral("These purchase invoices are not accounted: they are given another "
                                                 "vendor here, never left naming none: %1")
                                      .arg(kUnchanged));
        // Kept naming none, an invoice stays as its voucher stands, for good:
        // no save can post it again. Its status says so, as the schema asks
        // of an invoice naming no vendor.
        const QString accounted = QString::fromLatin1(kAccountedStatus);
        database.exec(QStringLiteral("UPDATE Purchase SET Status = ? WHERE (%1) AND Status <> ?").arg(change.rows.sql),
                      QVariantList{accounted} + change.rows.params + QVariantList{accounted});
        return;
    }
    const QVariant account = database.scalar(QStringLiteral("SELECT nAccCode FROM Vendor WHERE VendorID = ?"), {change.entry});
    const QVector<int> invoices = lockedAccountedOf(database, invoicesOf(database, ofRows, change.rows));
    const QHash<int, PostedVoucher> vouchers = postedVouchersOf(database, invoices);
    for (const int number : invoices) {
        const auto voucher = vouchers.constFind(number);
        if (voucher == vouchers.cend() || (!account.isNull() && account.toInt() == voucher->party))
            continue;
        throw db::CodeRefusal(vendorRefusal(database, change, number, *voucher, account));
    }
}

void checkInvoiceLineItemMend(db::Database& database, const db::OrphanChange& change)
{
    if (!change.entry.isValid())
        return;
    const QVector<int> invoices = lockedAccountedOf(
        database, invoicesOf(database, QStringLiteral("SELECT DISTINCT InvoiceNo FROM PurchaseDetails WHERE (%1) ORDER BY InvoiceNo"),
                             change.rows));
    const QHash<int, PostedVoucher> vouchers = postedVouchersOf(database, invoices);
    if (vouchers.isEmpty())
        return;
    const QHash<int, QVector<PostedLine>> lines = postedLinesOf(database, vouchers.keys(), change.rows);
    const int item = change.entry.toInt();
    QVector<int> items{item};
    for (const QVector<PostedLine>& ofInvoice : lines)
        for (const PostedLine& line : ofInvoice)
            items << line.item;
    const QHash<int, int> accountOf = PurchaseVoucher::accountsOfItems(database, items);
    for (const int number : invoices)
        if (const auto voucher = vouchers.constFind(number); voucher != vouchers.cend())
            if (const QString refusal =
                    lineItemRefusal(database, change, number, *voucher, lines.value(number), accountOf,
                                    accountOf.value(item, 0));
                !refusal.isEmpty())
                throw db::CodeRefusal(refusal);
}

void checkLinesInvoiceMend(db::Database& database, const db::OrphanChange& change)
{
    if (!change.entry.isValid())
        return;
    PurchaseVoucher::lockVoucher(database, change.entry.toInt());
    if (!invoiceIsAccounted(database, change.entry.toInt()))
        return;
    throw db::CodeRefusal(QStringLiteral("Purchase invoice %1 is accounted: no line is added to it, for its amounts "
                                         "stand in the accounts as they were posted. Give these lines an invoice not "
                                         "accounted, as Give Another offers them: %2")
                              .arg(change.entry.toString().trimmed(), kUnchanged));
}

db::BoundQuery invoicesNotAccounted(db::Database&, const db::OrphanRows&)
{
    return {QStringLiteral("NOT %1").arg(invoiceAccountedSql()), {}};
}

} // namespace purchasing
