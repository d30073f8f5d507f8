// An accounted purchase invoice that an earlier release left naming a gone
// vendor or item, or a gone invoice's lines, leave the list of rows naming
// deleted entries by a mend that keeps its voucher true: a vendor holding the
// ledger account the voucher credited, an item posting where the voucher
// posted its line, an invoice not accounted for the lines; otherwise the
// invoice is kept naming no vendor with the vendor's number, and a refusal
// says which entries are taken and where such are made. The accounts are
// never changed.
#include "purchasing_fixture.h"

#include "platform/accounts/accounts_link.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/orphan_words.h"
#include "platform/ui/modal.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "purchasing/purchase_invoice.h"
#include "purchasing/purchase_invoice_window.h"
#include "purchasing/purchase_voucher.h"
#include "shell/orphan_entry_dialog.h"
#include "shell/orphan_rows_window.h"
#include "support/concurrent_work.h"
#include "support/earlier_release.h"
#include "support/orphan_kinds.h"
#include "support/planted_rows.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <functional>
#include <optional>

namespace tst_accounted_invoice_mends {

using namespace purchasingtest;
using platform::Money;
using purchasing::PurchaseVoucher;

namespace {

const QDate kInvoiceDay(2026, 3, 11);

// The ledger accounts of the rows below.
struct Books {
    int stationery = 0; // category 1 STATIONERY's: pencils (5), pens (7)
    int vendor = 0;     // vendor 1 ACME SUPPLIES'
    int furniture = 0;  // category 3 FURNITURE's: desks (30)
    int oldVendor = 0;  // the gone vendor 90's, OLD SUPPLIER
};

// Beside the purchasing rows: invoice 2 of the gone vendor 90, of status
// `status` (accounted, or as every release's save leaves it), for 2
// pencils at 2.50 and 1 of the gone item 91 at 4.00, which was stationery;
// with `voucher`, its voucher as the purchase window posted it then (5.00
// and 4.00 to stationery, 9.00 credited to OLD SUPPLIER). With `shared`,
// vendor 4 holds OLD SUPPLIER's ledger account too. Invoice 3 of vendor 1
// is not accounted; invoice 89 is gone, leaving a line of staplers.
Books seedAccounted(bool voucher, bool shared, const QString& status = QStringLiteral("A"))
{
    const Accounts accounts = seed();
    Books books{accounts.stationery, accounts.vendor, ledger(QStringLiteral("Category -3")),
                ledger(QStringLiteral("OLD SUPPLIER"))};
    category(3, QStringLiteral("FURNITURE"), QStringLiteral("I"));
    exec(QStringLiteral("UPDATE Category SET nAccCode = ? WHERE CategoryCode = 3"), {books.furniture});
    group(3, QStringLiteral("DESKS"), 3);
    item(30, QStringLiteral("DESK"), QStringLiteral("40"), 3, 1);
    if (shared)
        exec(QStringLiteral("INSERT INTO Vendor (VendorID, VendorName, nAccCode) VALUES (4, 'OLD SUPPLIER TRADING', ?)"),
             {books.oldVendor});
    testsupport::plantRow(QStringLiteral("Purchase"), {{QStringLiteral("InvoiceNo"), 2},
                                                       {QStringLiteral("SupplierInvoiceNo"), QStringLiteral("B2")},
                                                       {QStringLiteral("SupplierInvoiceDate"), kInvoiceDay},
                                                       {QStringLiteral("InvoiceDate"), kInvoiceDay},
                                                       {QStringLiteral("VendorID"), 90},
                                                       {QStringLiteral("InvoiceTotal"), 9},
                                                       {QStringLiteral("Status"), status}});
    exec(QStringLiteral("INSERT INTO Purchase (InvoiceNo, SupplierInvoiceNo, SupplierInvoiceDate, VendorID, InvoiceDate) "
                        "VALUES (3, 'B3', ?, 1, ?)"),
         {kInvoiceDay, kInvoiceDay});
    exec(QStringLiteral("INSERT INTO PurchaseDetails (InvoiceNo, ItemCode, Qty, PurchaseRate) VALUES (2, 5, 2, 2.50)"));
    const auto line = [](int invoice, int item, int rate) {
        testsupport::plantRow(QStringLiteral("PurchaseDetails"), {{QStringLiteral("InvoiceNo"), invoice},
                                                                  {QStringLiteral("ItemCode"), item},
                                                                  {QStringLiteral("Qty"), 1},
                                                                  {QStringLiteral("PurchaseRate"), rate}});
    };
    line(2, 91, 4);
    line(89, 20, 40);
    if (voucher) {
        accounts::AccountsLink link(conn());
        QString document;
        link.CreateVoucher(1, 5, kInvoiceDay, 5,
                           {{books.stationery, 0, QStringLiteral("Purchase Item - PENCIL"), Money::fromValue(5), 1},
                            {books.stationery, 0, QStringLiteral("Purchase Item - LAMP"), Money::fromValue(4), 1}},
                           0, QStringLiteral("TSHS"), books.oldVendor, 0, QString(), QString(),
                           PurchaseVoucher::narration(QStringLiteral("0")), QString(), 0, document);
        testsupport::writeAsEarlierRelease(QStringLiteral("Purchase"),
                                           QStringLiteral("UPDATE Purchase SET sVoucherNo = ? WHERE InvoiceNo = 2"),
                                           {document});
    }
    return books;
}

// The vouchers and their postings, row by row.
QString postedRows()
{
    return storedRows(QStringLiteral("SELECT pvtransno, npartyacc, dvoucherdate FROM fac_postedmast ORDER BY pvtransno"))
         + QLatin1Char('/')
         + storedRows(QStringLiteral("SELECT pvtransno, nlineno, nacccode, CAST(namount * 100 AS INTEGER), vnarration "
                                     "FROM fac_posteddtl ORDER BY pvtransno, nlineno"));
}

QString invoiceRows()
{
    return storedRows(QStringLiteral("SELECT * FROM Purchase ORDER BY InvoiceNo")) + QLatin1Char('/')
         + storedRows(QStringLiteral("SELECT * FROM PurchaseDetails ORDER BY InvoiceNo, ItemCode"));
}

// What the invoice's voucher says each line posted, against what its lines
// post now: the ledger accounts and amounts, in one order.
QPair<QStringList, QStringList> voucherAndLines(int number = 2)
{
    QStringList posted;
    for (const QVariantList& row :
         conn()
             .readAll(QStringLiteral("SELECT d.nacccode, d.namount FROM Purchase p JOIN fac_posteddtl d "
                                     "ON d.pvtransno = p.sVoucherNo AND d.nlineno > 0 WHERE p.InvoiceNo = ?"),
                      {number})
             .rows)
        posted << QStringLiteral("%1:%2").arg(row.value(0).toInt()).arg(Money::fromValue(row.value(1)).toString());
    const std::optional<purchasing::PurchaseInvoiceData> invoice = purchasing::PurchaseInvoice::find(conn(), number);
    QVector<int> items;
    for (const purchasing::InvoiceLine& line : invoice->lines)
        items << line.itemCode;
    const QHash<int, int> accountOf = PurchaseVoucher::accountsOfItems(conn(), items);
    QStringList lines;
    for (const purchasing::InvoiceLine& line : invoice->lines)
        if (accountOf.contains(line.itemCode))
            lines << QStringLiteral("%1:%2").arg(accountOf.value(line.itemCode)).arg(PurchaseVoucher::postedAmount(line).toString());
    posted.sort();
    lines.sort();
    return {posted, lines};
}

// The listed group of the column: invoice 2's gone vendor 90 or item 91,
// or the lines of the gone invoice 89.
db::OrphanRows listedGroup(const QString& column)
{
    const bool vendor = column == QLatin1String("VendorID");
    return testsupport::orphankinds::listedGroup(
        vendor ? QStringLiteral("Purchase") : QStringLiteral("PurchaseDetails"), column,
        vendor ? QStringLiteral("90") : column == QLatin1String("ItemCode") ? QStringLiteral("91") : QStringLiteral("89"));
}

// The rounds, each from the invoice's lines as `lines` writes them and no
// voucher, in which the list gives the group of `column` `entry` as the
// invoice's first voucher is posted, meeting as `meeting` says, that end
// with the voucher posted, the list's change made or refused in the words
// `refused`, and the voucher saying what the lines post.
int roundsMeetingThePosting(int meeting, int number, const std::function<void()>& lines, const QString& column,
                            const QVariant& entry, const QString& refused)
{
    return testsupport::heldRounds([&](int round) {
        exec(QStringLiteral("DELETE FROM fac_posteddtl"));
        exec(QStringLiteral("DELETE FROM fac_postedmast"));
        exec(QStringLiteral("UPDATE Purchase SET sVoucherNo = NULL WHERE InvoiceNo = ?"), {number});
        lines();
        const db::OrphanRows group = listedGroup(column);
        bool posted = false;
        const QStringList outcomes = testsupport::meet(
            testsupport::Meeting(meeting),
            [&] {
                accounts::AccountsLink link(conn());
                posted = PurchaseVoucher::post(conn(), link, 1, number).posted;
            },
            [&] { db::giveOrphanRows(conn(), group, entry); });
        const auto [voucherSays, linesPost] = voucherAndLines(number);
        const bool kept = posted && outcomes.value(0).isEmpty()
                       && (outcomes.value(1).isEmpty() || outcomes.value(1) == refused) && voucherSays == linesPost;
        if (!kept)
            qWarning() << "round" << round << posted << outcomes << voucherSays << linesPost;
        return kept;
    });
}

} // namespace

class AccountedInvoiceMendsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    // Refusals name the accounts as %1 stationery, %2 ACME SUPPLIES', %3
    // furniture, %4 OLD SUPPLIER, and %5 the voucher.
    void mendsKeepTheVoucherTrue_data()
    {
        QTest::addColumn<QString>("column");
        // Invalid: taken out.
        QTest::addColumn<QVariant>("entry");
        QTest::addColumn<bool>("voucher");
        QTest::addColumn<bool>("shared");
        // The invoice's status: "A" marked accounted, "Y" as every
        // release's save leaves it, its voucher posted all the same.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("expected");

        const QString vendorOf2 = QStringLiteral(
            "SELECT COALESCE(CAST(VendorID AS VARCHAR(10)), 'none') || '|' || COALESCE(sGoneVendor, '') "
            "FROM Purchase WHERE InvoiceNo = 2");
        const QString itemsOf2 = QStringLiteral("SELECT ItemCode FROM PurchaseDetails WHERE InvoiceNo = 2 ORDER BY ItemCode");
        QTest::newRow("given a vendor of the ledger account its voucher credited")
            << "VendorID" << QVariant(4) << true << true << QStringLiteral("A") << QString() << vendorOf2 << "4|";
        const QString creditedAnother = QStringLiteral(
            "Purchase invoice 2 is accounted: its voucher %5 credited ledger account %4 (OLD SUPPLIER), and vendor "
            "\"ACME SUPPLIES\" has ledger account %2. Give it a vendor with that ledger account (OLD SUPPLIER TRADING "
            "(4)), or Take Out here, which keeps it naming no vendor, with the number of the one it named: nothing is "
            "changed.");
        QTest::newRow("given a vendor of another ledger account")
            << "VendorID" << QVariant(1) << true << true << QStringLiteral("A") << creditedAnother << QString() << QString();
        QTest::newRow("given a vendor of no ledger account, no vendor holding the credited one")
            << "VendorID" << QVariant(2) << true << false << QStringLiteral("A")
            << QStringLiteral("Purchase invoice 2 is accounted: its voucher %5 credited ledger account %4 (OLD SUPPLIER), "
                              "and vendor \"BETA TRADERS\" has no ledger account. No vendor has that ledger account now: "
                              "Take Out here keeps the invoice naming no vendor, with the number of the one it named: "
                              "nothing is changed.")
            << QString() << QString();
        QTest::newRow("taken out of its gone vendor")
            << "VendorID" << QVariant() << true << false << QStringLiteral("A") << QString() << vendorOf2 << "none|90";
        QTest::newRow("with no voucher in the accounts, given any vendor")
            << "VendorID" << QVariant(2) << false << false << QStringLiteral("A") << QString() << vendorOf2 << "2|";

        QTest::newRow("line given an item posting where the voucher posted it")
            << "ItemCode" << QVariant(7) << true << false << QStringLiteral("A") << QString() << itemsOf2 << "5;7";
        const QString postedToStationery = QStringLiteral(
            "Purchase invoice 2 is accounted: its voucher %5 posted the line of item 91 to ledger account %1 (Category -1), "
            "and item \"%6\" posts to %7. Give the line an item of a category whose purchases post to ledger account %1: "
            "STATIONERY (1) (Item Master, Items makes one in a group of such a category): nothing is changed.");
        QTest::newRow("line given an item of another ledger account")
            << "ItemCode" << QVariant(30) << true << false << QStringLiteral("A")
            << QString(postedToStationery).replace(QStringLiteral("%6"), QStringLiteral("DESK"))
                   .replace(QStringLiteral("%7"), QStringLiteral("ledger account %3 (Category -3)"))
            << QString() << QString();
        QTest::newRow("line given an item of no ledger account")
            << "ItemCode" << QVariant(12) << true << false << QStringLiteral("A")
            << QString(postedToStationery).replace(QStringLiteral("%6"), QStringLiteral("CHALK"))
                   .replace(QStringLiteral("%7"), QStringLiteral("no ledger account"))
            << QString() << QString();
        QTest::newRow("with no voucher in the accounts, line given any item")
            << "ItemCode" << QVariant(12) << false << false << QStringLiteral("A") << QString() << itemsOf2 << "5;12";

        const QString noLineAdded = QStringLiteral(
            "Purchase invoice 2 is accounted: no line is added to it, for its amounts stand in the accounts as they were "
            "posted. Give these lines an invoice not accounted, as Give Another offers them: nothing is changed.");
        QTest::newRow("lines of a gone invoice given the accounted one")
            << "InvoiceNo" << QVariant(2) << true << false << QStringLiteral("A") << noLineAdded << QString() << QString();

        // Posted by an earlier release's save, which left its status as it
        // was: accounted all the same, its voucher standing in the accounts.
        const QString postedEarlier = QStringLiteral("posted by an earlier release, ");
        QTest::newRow(qPrintable(postedEarlier + "given a vendor of another ledger account"))
            << "VendorID" << QVariant(1) << true << true << QStringLiteral("Y") << creditedAnother << QString() << QString();
        QTest::newRow(qPrintable(postedEarlier + "taken out of its gone vendor, marked accounted"))
            << "VendorID" << QVariant() << true << false << QStringLiteral("Y") << QString()
            << QStringLiteral("SELECT COALESCE(CAST(VendorID AS VARCHAR(10)), 'none') || '|' || sGoneVendor || '|' || "
                              "Status FROM Purchase WHERE InvoiceNo = 2")
            << "none|90|A";
        QTest::newRow(qPrintable(postedEarlier + "line given an item of another ledger account"))
            << "ItemCode" << QVariant(30) << true << false << QStringLiteral("Y")
            << QString(postedToStationery).replace(QStringLiteral("%6"), QStringLiteral("DESK"))
                   .replace(QStringLiteral("%7"), QStringLiteral("ledger account %3 (Category -3)"))
            << QString() << QString();
        QTest::newRow(qPrintable(postedEarlier + "lines of a gone invoice given it"))
            << "InvoiceNo" << QVariant(2) << true << false << QStringLiteral("Y") << noLineAdded << QString() << QString();
    }
    void mendsKeepTheVoucherTrue()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, entry);
        QFETCH(bool, voucher);
        QFETCH(bool, shared);
        QFETCH(QString, status);
        QFETCH(QString, refusal);
        QFETCH(QString, after);
        QFETCH(QString, expected);
        const Books books = seedAccounted(voucher, shared, status);
        const QString document = storedRows(QStringLiteral("SELECT sVoucherNo FROM Purchase WHERE InvoiceNo = 2"));
        // Each placeholder by its number: a refusal names only some of them.
        const QStringList named{QString::number(books.stationery), QString::number(books.vendor),
                                QString::number(books.furniture), QString::number(books.oldVendor), document};
        for (qsizetype at = 0; at < named.size(); ++at)
            refusal.replace(QStringLiteral("%%1").arg(at + 1), named.at(at));
        const db::OrphanRows group = listedGroup(column);
        const QString posted = postedRows();
        const QString invoices = invoiceRows();

        QCOMPARE(testsupport::orphankinds::mendRefusal(group, entry), refusal);
        QCOMPARE(postedRows(), posted);
        if (!refusal.isEmpty()) {
            QCOMPARE(invoiceRows(), invoices);
            return;
        }
        QCOMPARE(storedRows(after), expected);
        db::scanOrphanRows(conn());
        for (const db::OrphanRows& listed : db::listedOrphanRows(conn()))
            QVERIFY2(listed.column.compare(column, Qt::CaseInsensitive) != 0, qPrintable(listed.missingKey));
        // Once the gone item's line names an item, every posting of the
        // voucher is a line's; before, the line of the gone item posts none.
        if (voucher && column == QLatin1String("ItemCode")) {
            const auto [voucherSays, linesPost] = voucherAndLines();
            QCOMPARE(linesPost, voucherSays);
        }
    }

    // An invoice not accounted is given another vendor, never kept naming
    // none; kept naming none, an accounted one is told by its vendor's
    // number wherever it is shown, and no other invoice may name none.
    void onlyAnAccountedInvoiceNamesNoVendor()
    {
        seedAccounted(true, false);
        testsupport::plantRow(QStringLiteral("Purchase"), {{QStringLiteral("InvoiceNo"), 4},
                                                           {QStringLiteral("SupplierInvoiceNo"), QStringLiteral("B4")},
                                                           {QStringLiteral("SupplierInvoiceDate"), kInvoiceDay},
                                                           {QStringLiteral("InvoiceDate"), kInvoiceDay},
                                                           {QStringLiteral("VendorID"), 88}});
        QCOMPARE(testsupport::refusalOf([] { db::takeOutOrphanRows(conn(), listedGroup(QStringLiteral("VendorID"))); }),
                 QString());
        QCOMPARE(testsupport::refusalOf([] {
                     for (const db::OrphanRows& group : db::listedOrphanRows(conn()))
                         if (group.missingKey.trimmed() == QLatin1String("88"))
                             db::takeOutOrphanRows(conn(), group);
                 }),
                 QStringLiteral("These purchase invoices are not accounted: they are given another vendor here, never "
                                "left naming none: nothing is changed."));
        QCOMPARE(storedRows(QStringLiteral("SELECT InvoiceNo, VendorID FROM Purchase WHERE InvoiceNo = 4")),
                 QStringLiteral("4|88"));
        QCOMPARE(purchasing::PurchaseInvoice::find(conn(), 2)->vendorName, QStringLiteral("vendor 90 - no longer exists"));
        QVERIFY(!testsupport::refusalOf([] {
                     conn().exec(QStringLiteral("UPDATE Purchase SET VendorID = NULL, sGoneVendor = '1' WHERE InvoiceNo = 3"));
                 }).isEmpty());
    }

    // An invoice of a gone vendor is not posted: Create Voucher says where it
    // is given one that exists. Kept naming no vendor by Take Out, it is shown
    // in Purchase Invoice with the number of the vendor it named and the
    // words that it no longer exists, whole, printed the same, and Create
    // Voucher says why none is posted.
    void aKeptInvoiceIsToldByItsGoneVendor()
    {
        seedAccounted(false, false);
        testsupport::MessageLog log;
        purchasing::frmPurchase window;
        QVERIFY(testsupport::showActive(&window));
        const auto findInvoice = [&window] {
            window.txtInvNo->clear();
            QTest::keyClicks(window.txtInvNo, QStringLiteral("2"));
            QTest::keyClick(window.txtInvNo, Qt::Key_Return);
        };
        findInvoice();
        QTest::mouseClick(window.cmdCreateVoucher, Qt::LeftButton);
        QCOMPARE(log.last(), QStringLiteral("Vendor 90 no longer exists: no voucher was posted for purchase invoice 2. "
                                            "Give the invoice a vendor that exists in File, Rows Naming Deleted Entries, "
                                            "then press Create Voucher again."));

        QCOMPARE(testsupport::refusalOf([] { db::takeOutOrphanRows(conn(), listedGroup(QStringLiteral("VendorID"))); }),
                 QString());
        findInvoice();
        QCOMPARE(window.txtSupplier->text(), QStringLiteral("90"));
        QCOMPARE(window.txtSupplierName->text(), QStringLiteral("vendor 90 - no longer exists"));
        QVERIFY(window.txtSupplierName->fontMetrics().horizontalAdvance(window.txtSupplierName->text())
                < window.txtSupplierName->contentsRect().width());
        QTest::mouseClick(window.cmdCreateVoucher, Qt::LeftButton);
        QCOMPARE(log.last(), QStringLiteral("Purchase invoice 2 names no vendor: vendor 90 no longer exists, and the "
                                            "invoice is kept as it was accounted, its amounts as the accounts hold them. "
                                            "No voucher is posted for it."));
        QTest::mouseClick(window.cmdOprn[window.FirstOwnButton], Qt::LeftButton);
        QVERIFY(window.rptRep.lastPreview());
        const QString printed = report::documentText(window.rptRep.lastPreview()->document());
        QVERIFY2(printed.contains(QStringLiteral("Vendor : 90 - no longer exists")), qPrintable(printed));
    }

    // Two lines of gone items of one amount, the voucher having posted one
    // of them (to stationery) and left the other out: whichever is mended
    // first, the line left out takes chalk, of no ledger account, and the
    // posted one pens, and the voucher says what the lines post.
    void twoGoneItemsOfOneAmountInEitherOrder_data()
    {
        QTest::addColumn<bool>("postedFirst");
        QTest::newRow("the posted line first") << true;
        QTest::newRow("the line left out first") << false;
    }
    void twoGoneItemsOfOneAmountInEitherOrder()
    {
        QFETCH(bool, postedFirst);
        seedAccounted(true, false);
        testsupport::plantRow(QStringLiteral("PurchaseDetails"), {{QStringLiteral("InvoiceNo"), 2},
                                                                  {QStringLiteral("ItemCode"), 92},
                                                                  {QStringLiteral("Qty"), 1},
                                                                  {QStringLiteral("PurchaseRate"), 4}});
        const QString posted = postedRows();
        const QVector<std::pair<QString, int>> mends{{QStringLiteral("91"), 7}, {QStringLiteral("92"), 12}};
        for (const auto& [gone, item] : postedFirst ? mends : QVector<std::pair<QString, int>>{mends.at(1), mends.at(0)})
            QCOMPARE(testsupport::orphankinds::mendRefusal(
                         testsupport::orphankinds::listedGroup(QStringLiteral("PurchaseDetails"), QStringLiteral("ItemCode"),
                                                               gone),
                         item),
                     QString());
        QCOMPARE(storedRows(QStringLiteral("SELECT ItemCode FROM PurchaseDetails WHERE InvoiceNo = 2 ORDER BY ItemCode")),
                 QStringLiteral("5;7;12"));
        QCOMPARE(postedRows(), posted);
        const auto [voucherSays, linesPost] = voucherAndLines();
        QCOMPARE(linesPost, voucherSays);
    }

    // The office follows the list: the accounted invoice of the gone vendor
    // is taken out, kept naming none; its line of the gone item is given
    // pens, which post where the voucher posted it; the gone invoice's line
    // is given invoice 3, the only one offered. Scan Again lists nothing, and
    // the voucher still says what the invoice posts.
    void theListEndsEmpty()
    {
        seedAccounted(true, false);
        const QString posted = postedRows();
        db::scanOrphanRows(conn());
        shell::frmOrphanRows window;
        // The group whose words name the gone entry: its advice.
        const auto choose = [&](const QString& naming) -> std::optional<QString> {
            for (int row = 0; row < window.grdRows->rowCount(); ++row)
                if (window.grdRows->item(row, 0)->text().contains(naming)) {
                    window.grdRows->selectRow(row);
                    return window.grdRows->item(row, 1)->text();
                }
            return std::nullopt;
        };
        QStringList offered;
        QString chosen;
        ui::setModalRunner([&](QDialog* dialog) {
            auto* entry = qobject_cast<shell::frmOrphanEntry*>(dialog);
            offered.clear();
            for (int at = 0; entry && at < entry->cboEntry->count(); ++at)
                offered << entry->cboEntry->itemText(at);
            if (entry)
                entry->cboEntry->setCurrentIndex(entry->cboEntry->findText(chosen));
            return int(QDialog::Accepted);
        });

        QCOMPARE(choose(QStringLiteral("the vendor 90")),
                 QStringLiteral("Select them here, then Give Another to give them a vendor that exists, or Take Out to "
                                "leave the accounted ones naming no vendor."));
        {
            testsupport::MessageLog log;
            window.cmdTakeOut->click();
            QCOMPARE(log.texts().value(0),
                     QStringLiteral("Leave the purchase invoices: no. 2 of 11/03/2026 naming no "
                                    "vendor instead of the vendor 90? They keep the vendor's number, their amounts, lines and voucher, and are "
                                    "marked accounted: Purchase Invoice shows and prints them, and no longer changes or "
                                    "deletes them."));
            QVERIFY2(log.last().startsWith(QStringLiteral("1 row")), qPrintable(log.texts().join(QLatin1Char('\n'))));
        }
        QVERIFY(!choose(QStringLiteral("the vendor 90")));
        for (const QString& naming : {QStringLiteral("the item 91"), QStringLiteral("the purchase invoice 89")}) {
            QVERIFY2(choose(naming), qPrintable(naming));
            chosen = naming.endsWith(QLatin1String("91")) ? QStringLiteral("PEN (7)") : QStringLiteral("3");
            testsupport::MessageLog log;
            window.cmdGive->click();
            QVERIFY2(log.last().startsWith(QStringLiteral("1 row")), qPrintable(log.texts().join(QLatin1Char('\n'))));
            QVERIFY(!choose(naming));
            if (chosen == QLatin1String("3"))
                QCOMPARE(offered, QStringList{QStringLiteral("3")});
        }
        ui::setModalRunner(nullptr);

        window.cmdScan->click();
        QCOMPARE(window.grdRows->rowCount(), 0);
        QCOMPARE(postedRows(), posted);
        const auto [voucherSays, linesPost] = voucherAndLines();
        QCOMPARE(linesPost, voucherSays);
        QCOMPARE(storedRows(QStringLiteral("SELECT InvoiceNo, ItemCode FROM PurchaseDetails ORDER BY InvoiceNo, ItemCode")),
                 QStringLiteral("2|5;2|7;3|20"));
    }

    // The list gives the accounted invoice's line an item at the same moment
    // as another workstation posts the invoice's first voucher: the voucher
    // posts the line as it then stands, and the list gives the line an item
    // only while that keeps the voucher true, refusing it in words otherwise.
    void givingAnItemMeetsThePosting_data() { testsupport::addMeetings("the voucher's posting", "Give Another"); }
    void givingAnItemMeetsThePosting()
    {
        QFETCH(int, meeting);
        givingAnItemMeetsThePostingOf(meeting, QStringLiteral("A"));
    }
    // The same of an invoice its save left unmarked, accounted once its
    // voucher is posted.
    void givingAnItemMeetsThePostingOfAnUnmarkedInvoice_data()
    {
        testsupport::addMeetings("the voucher's posting", "Give Another");
    }
    void givingAnItemMeetsThePostingOfAnUnmarkedInvoice()
    {
        QFETCH(int, meeting);
        givingAnItemMeetsThePostingOf(meeting, QStringLiteral("Y"));
    }

    // The list gives a gone invoice's line to an invoice at the same moment
    // as another workstation posts that invoice's first voucher: the line is
    // posted with the others, or refused once the voucher stands.
    void givingLinesMeetsThePosting_data() { testsupport::addMeetings("the voucher's posting", "Give Another"); }
    void givingLinesMeetsThePosting()
    {
        QFETCH(int, meeting);
        testsupport::resetSharedDatabase();
        seedAccounted(false, false);
        const QString refused = QStringLiteral(
            "Purchase invoice 3 is accounted: no line is added to it, for its amounts stand in the accounts as they were "
            "posted. Give these lines an invoice not accounted, as Give Another offers them: nothing is changed.");
        const auto lines = [] {
            exec(QStringLiteral("DELETE FROM PurchaseDetails WHERE InvoiceNo IN (3, 89)"));
            exec(QStringLiteral("INSERT INTO PurchaseDetails (InvoiceNo, ItemCode, Qty, PurchaseRate) VALUES (3, 7, 1, 5)"));
            testsupport::plantRow(QStringLiteral("PurchaseDetails"), {{QStringLiteral("InvoiceNo"), 89},
                                                                      {QStringLiteral("ItemCode"), 20},
                                                                      {QStringLiteral("Qty"), 1},
                                                                      {QStringLiteral("PurchaseRate"), 40}});
        };
        QCOMPARE(roundsMeetingThePosting(meeting, 3, lines, QStringLiteral("InvoiceNo"), 3, refused),
                 testsupport::raceRounds());
    }

private:
    void givingAnItemMeetsThePostingOf(int meeting, const QString& status)
    {
        testsupport::resetSharedDatabase();
        const Books books = seedAccounted(false, false, status);
        const QString refused =
            QStringLiteral("Purchase invoice 2 is accounted: its voucher 00000001 left the line of item 91 out, posting it "
                           "to no ledger account, and item \"DESK\" posts to ledger account %1 (Category -3). Give the "
                           "line an item of a category with no ledger account: SUNDRIES (2) (Item Master, Items makes "
                           "one in a group of such a category): nothing is changed.")
                .arg(books.furniture);
        const auto lines = [] {
            // Posted, the invoice credits a vendor's ledger account.
            exec(QStringLiteral("UPDATE Purchase SET VendorID = 1 WHERE InvoiceNo = 2"));
            exec(QStringLiteral("DELETE FROM PurchaseDetails WHERE InvoiceNo = 2 AND ItemCode <> 5"));
            testsupport::plantRow(QStringLiteral("PurchaseDetails"), {{QStringLiteral("InvoiceNo"), 2},
                                                                      {QStringLiteral("ItemCode"), 91},
                                                                      {QStringLiteral("Qty"), 1},
                                                                      {QStringLiteral("PurchaseRate"), 4}});
        };
        QCOMPARE(roundsMeetingThePosting(meeting, 2, lines, QStringLiteral("ItemCode"), 30, refused),
                 testsupport::raceRounds());
    }
};

} // namespace tst_accounted_invoice_mends

SCHOOL_TEST_MAIN(tst_accounted_invoice_mends::AccountedInvoiceMendsTest)

#include "tst_accounted_invoice_mends.moc"
