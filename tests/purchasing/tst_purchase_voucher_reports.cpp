/*
 * Checks what becomes of a saved purchase invoice: the voucher posted for it in the accounts, its
 * printed reports, and the numbers drawn when several workstations work at once. Some tests go
 * through the invoice window, whose save also posts the voucher; others call PurchaseInvoice and
 * PurchaseVoucher directly to choose the kind of posting or to run in parallel. The rule behind
 * most of them is that an invoice has at most one voucher and names it in Purchase.sVoucherNo. The
 * parallel tests set up a shared database of their own, on top of what init() prepares.
 */
#include "purchasing_fixture.h"

#include "purchasing/purchase_invoice.h"
#include "purchasing/purchase_invoice_window.h"
#include "purchasing/purchase_order.h"
#include "purchasing/purchase_voucher.h"
#include "platform/accounts/accounts_link.h"
#include "platform/db/database.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/ui/key_filter.h"
#include "support/concurrent_work.h"
#include "support/earlier_release.h"
#include "support/test_main.h"

#include <QDateEdit>
#include <QPushButton>
#include <QtTest>
#include <algorithm>

namespace tst_purchase_voucher_reports {

using namespace purchasingtest;
using purchasing::frmPurchase;
using purchasing::Money;

namespace {

// Saves an invoice with two lines of 10 at 5.00, one of item 5 (pencil) and one of item 12
// (chalk). The discount goes to the pencil line and is an amount, not a percentage: 10 x 5.00 - 2
// = 48.00, which with the chalk's 50.00 makes 98.00.
void saveInvoice(frmPurchase& w, testsupport::MessageLog& log, int vendorId, const QString& discount)
{
    w.cmdOprn.newButton()->click();
    // The two dates differ on purpose, so the voucher test can tell which one ends up where: this
    // one becomes the voucher date, the bill date below the due date.
    w.txtInvdate->setDate(QDate(2026, 5, 4));
    w.dtpInvoice->setDate(QDate(2026, 5, 2));
    w.txtBillNo->setText(QStringLiteral("V-1"));
    w.txtSupplier->setText(QString::number(vendorId));
    // Enter confirms the vendor, as in the order window.
    ui::typeKey(w.txtSupplier, 13);
    for (int code : {5, 12}) {
        typeCode(w, code);
        w.txtQty->setText(QStringLiteral("10"));
        w.txtDisc->setText(code == 5 ? discount : QStringLiteral("0"));
        w.txtRate->setText(QStringLiteral("5"));
        // Enter in the rate box adds the line, so quantity and discount are set before it.
        ui::typeKey(w.txtRate, 13);
    }
    log.answerNext(ui::MsgAnswer::No); // no print
    w.cmdOprn.saveButton()->click();
}

// The posted lines of all vouchers as "account|amount|narration", in voucher and line order.
// Amounts pass through Money so that they read the same, with two decimals, however the database
// returns them.
QStringList postings()
{
    return rowTexts(QStringLiteral("SELECT nacccode, namount, vnarration FROM fac_posteddtl ORDER BY pvtransno, nlineno"), {},
                    [](const QSqlQuery& row) {
                        return QStringLiteral("%1|%2|%3").arg(row.value(0).toString(),
                                                              Money::fromValue(row.value(1)).toString(),
                                                              row.value(2).toString());
                    });
}

// A small invoice for saving without the window: one of item 7 at 1.00, both dates 1 May 2026. The
// vendor is left to the caller.
purchasing::PurchaseInvoiceData invoiceOf(int vendor)
{
    purchasing::PurchaseInvoiceData invoice;
    invoice.billNo = QStringLiteral("C");
    invoice.billDate = QDate(2026, 5, 1);
    invoice.invoiceDate = QDate(2026, 5, 1);
    invoice.vendorId = vendor;
    invoice.lines = {{7, {}, {}, stores::Decimal::fromInt(1), {}, Money::fromCents(100), {}, {}, {}}};
    return invoice;
}

} // namespace

// m_accounts is the one piece of state the tests share, and init() fills it anew before each of
// them.
class PurchaseVoucherReportsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test, and for a test with data before each row of it. The account numbers
    // that seed() returns are kept for building the expected postings.
    void init()
    {
        testsupport::resetDatabase();
        m_accounts = seed();
    }

    // Each line with a category account is posted against the vendor's
    // account; the chalk, whose category has none, is left out and named.
    void theVoucherOfAnInvoice()
    {
        testsupport::MessageLog log;
        frmPurchase w;
        saveInvoice(w, log, 1, QStringLiteral("2"));
        // The first message is skipped; the two after it are the outcome of the posting.
        QCOMPARE(log.texts().mid(1), (QStringList{"The Document Number Created successfully - 00000001",
                                                  "These items were left out of the voucher, their categories having "
                                                  "no ledger account: CHALK"}));
        const QString party = QString::number(m_accounts.vendor);
        const QString line = QString::number(m_accounts.stationery);
        const QString narration = QStringLiteral("Being charges for Items Purchased and a Discount of TSHS. 2 was given");
        // The vendor's line comes first and is negative, the item's line positive, so the voucher
        // balances at 48.00. The chalk's 50.00 is in neither line, although it belongs to the
        // invoice.
        QCOMPARE(postings(), (QStringList{party + "|-48.00|" + narration, line + "|48.00|Purchase Item - PENCIL"}));
        QCOMPARE(conn().scalar(QStringLiteral("SELECT npartyacc FROM fac_postedmast")).toInt(), m_accounts.vendor);
        QCOMPARE(db::toDate(conn().scalar(QStringLiteral("SELECT dvoucherdate FROM fac_postedmast"))), QDate(2026, 5, 4));
        QCOMPARE(db::toDate(conn().scalar(QStringLiteral("SELECT dduedate FROM fac_postedmast"))), QDate(2026, 5, 2));

        // Saved again after an edit, the invoice still has one voucher, with the new amounts.
        w.txtInvNo->setText(QStringLiteral("1"));
        // The invoice is loaded again by its number, since editing works on one that has been
        // looked up.
        ui::typeKey(w.txtInvNo, 13);
        w.cmdOprn.editButton()->click();
        w.txtDiscount->setText(QStringLiteral("0"));
        // Starts the log afresh, so the messages of the first save are not mixed with those of the
        // second.
        log.clear();
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn.saveButton()->click();
        // One voucher with two lines means that the first was replaced; a second posting on top
        // would give two and four.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM fac_postedmast")), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM fac_posteddtl")), 2);
        // With no discount left the narration loses its second half, which shows that the voucher
        // was built from the edited invoice.
        QCOMPARE(conn().scalar(QStringLiteral("SELECT vnarration FROM fac_postedmast")).toString(),
                 QStringLiteral("Being charges for Items Purchased"));
        // The invoice must name the voucher that now exists, not a number left from the replaced
        // one.
        QCOMPARE(conn().scalar(QStringLiteral("SELECT sVoucherNo FROM Purchase")).toString(),
                 conn().scalar(QStringLiteral("SELECT pvtransno FROM fac_postedmast")).toString());
        // The button posts nothing more for the invoice shown: it has its voucher.
        w.cmdCreateVoucher->click();
        QCOMPARE(log.last(), QStringLiteral("Voucher already passed"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM fac_postedmast")), 1);
    }

    // An invoice naming a voucher the accounts do not hold (an earlier
    // release's, whose accounts were kept elsewhere) has none posted: Create
    // Voucher and a save's posting post one, and there is nothing to cancel.
    void aVoucherNumberTheAccountsDoNotHold_data()
    {
        // The test runs once for each row: first with the posting of a button press, then with the
        // posting that follows a save.
        QTest::addColumn<bool>("afterSave");
        QTest::newRow("Create Voucher") << false;
        QTest::newRow("a save's posting") << true;
    }
    // A number in sVoucherNo does not by itself mean that a voucher was passed; what counts is
    // whether the accounts hold it.
    void aVoucherNumberTheAccountsDoNotHold()
    {
        QFETCH(bool, afterSave);
        using purchasing::PurchaseVoucher;
        const int number = purchasing::PurchaseInvoice::save(conn(), invoiceOf(1));
        // Gives the invoice a voucher number for which the accounts have no voucher.
        testsupport::writeAsEarlierRelease(QStringLiteral("Purchase"),
                                           QStringLiteral("UPDATE Purchase SET sVoucherNo = '00000077'"));
        accounts::AccountsLink link(conn());
        const purchasing::VoucherOutcome outcome = PurchaseVoucher::post(
            conn(), link, 1, number, afterSave ? PurchaseVoucher::Posting::ReplaceAfterSave : PurchaseVoucher::Posting::First);
        QVERIFY2(outcome.posted, qPrintable(outcome.reason));
        // The number of the new voucher takes the place of 00000077 on the invoice.
        QCOMPARE(conn().scalar(QStringLiteral("SELECT sVoucherNo FROM Purchase")).toString(), outcome.documentNumber);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM fac_postedmast")), 1);
    }

    // A vendor without a ledger account gets no voucher, and is told so; the invoice stays saved.
    void aVendorWithoutAccount()
    {
        testsupport::MessageLog log;
        frmPurchase w;
        // Vendor 2 is the seeded vendor without a ledger account.
        saveInvoice(w, log, 2, QStringLiteral("0"));
        QCOMPARE(log.last(), QStringLiteral("Vendor 2 has no ledger account: no voucher was posted for purchase invoice 1. "
                                            "Give the vendor one in Item Master, Vendor (choose the vendor, then the "
                                            "Create ledger button beside its number), then press Create Voucher again."));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM fac_postedmast")), 0);
        // The refused posting does not undo the save, so the voucher can still be made later from
        // the same invoice.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Purchase")), 1);
    }

    // One invoice, and the invoices of a period, from the rendered text.
    void theInvoiceReports()
    {
        testsupport::MessageLog log;
        frmPurchase w;
        saveInvoice(w, log, 1, QStringLiteral("2"));
        // A second invoice, for the other vendor and on another day, so each report has something
        // it must leave out. The window still shows the first.
        purchasing::PurchaseInvoice::save(conn(), invoiceOf(2));
        w.cmdOprn[w.FirstOwnButton]->click();
        // Checked before the pointer is used: without a preview the next line would dereference
        // null.
        QVERIFY(w.rptRep.lastPreview());
        QString text = report::documentText(w.rptRep.lastPreview()->document());
        // 48.00 is the discounted pencil line and 98.00 the whole invoice; BETA belongs to the
        // other vendor and must not show.
        QVERIFY2(text.contains(QStringLiteral("Purchase Invoice")) && text.contains(QStringLiteral("48.00"))
                     && text.contains(QStringLiteral("98.00")) && !text.contains(QStringLiteral("BETA")),
                 qPrintable(text));
        // A period of a single day. The invoice of 1 May falls in it, while the one from the
        // window, with dates of 2 and 4 May, does not.
        w.dtpFr->setDate(QDate(2026, 5, 1));
        w.dtpTo->setDate(QDate(2026, 5, 1));
        w.cmdAll->click();
        text = report::documentText(w.rptRep.lastPreview()->document());
        QVERIFY2(text.contains(QStringLiteral("Purchase Invoice - From 01/May/2026 To 01/May/2026"))
                     && text.contains(QStringLiteral("BETA")) && !text.contains(QStringLiteral("PENCIL")),
                 qPrintable(text));
    }

    // Workstations saving at once get distinct consecutive numbers.
    void numbersAreDrawnOnceEach()
    {
        // The workers need one database that they can all reach. The reset empties it, so it has
        // to be seeded again.
        testsupport::resetSharedDatabase();
        seed();
        // Even workers save invoices and odd ones orders, three of each, so both numberings are
        // under pressure at the same time. A worker asks for its connection itself, because a Qt
        // database connection must be used in the thread that created it.
        const QStringList failures = testsupport::runAtOnce(6, [](int n) {
            if (n % 2 == 0)
                purchasing::PurchaseInvoice::save(modMain::gcnMain(), invoiceOf(1));
            else {
                purchasing::PurchaseOrderData order;
                order.date = QDate(2026, 5, 1);
                order.vendorId = 1;
                order.lines = {{{7, {}, {}, stores::Decimal::fromInt(1)}, 0, {}, Money::fromCents(100), 1}};
                purchasing::PurchaseOrder::save(modMain::gcnMain(), order);
            }
        });
        // One entry per worker, and six empty texts mean that none failed.
        QCOMPARE(failures, QStringList(6));
        // Three different numbers with 3 as the highest can only be 1, 2 and 3. A number drawn
        // twice would give 2/2, a skipped one 3/4.
        QCOMPARE(conn().scalar(QStringLiteral("SELECT count(DISTINCT InvoiceNo) || '/' || MAX(InvoiceNo) FROM Purchase")).toString(),
                 QStringLiteral("3/3"));
        QCOMPARE(conn().scalar(QStringLiteral("SELECT count(DISTINCT POrderID) || '/' || MAX(POrderID) FROM PurchaseOrderHdr")).toString(),
                 QStringLiteral("3/3"));
        // One line for each of the three invoices, so none was lost or stored twice.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseDetails")), 3);
    }

    // Two workstations posting one invoice at once, by two presses of Create
    // Voucher or by a save's posting and a press: the invoice ends with one
    // voucher, the one it names; a press that comes second posts nothing.
    void oneVoucherPerInvoice_data()
    {
        // In the first row both workers post as a button press does; in the second, one of them
        // posts as a save does.
        QTest::addColumn<bool>("afterSave");
        QTest::newRow("two presses") << false;
        QTest::newRow("a save and a press") << true;
    }
    void oneVoucherPerInvoice()
    {
        QFETCH(bool, afterSave);
        testsupport::resetSharedDatabase();
        seed();
        using purchasing::PurchaseVoucher;
        // How the two workers overlap is left to chance, so the race is run four times, each with
        // a new invoice in the same database.
        for (int round = 1; round <= 4; ++round) {
            const int number = purchasing::PurchaseInvoice::save(conn(), invoiceOf(1));
            // Sized beforehand so that each worker writes to its own element and the vector is not
            // changed in size while they run.
            std::vector<QString> passed(2);
            const QStringList failures = testsupport::runAtOnce(2, [&](int place) {
                accounts::AccountsLink link(modMain::gcnMain());
                // Only worker 1 takes the part of the save, and only in the second data row;
                // worker 0 is a press in both.
                const auto posting = place == 1 && afterSave ? PurchaseVoucher::Posting::ReplaceAfterSave
                                                             : PurchaseVoucher::Posting::First;
                const auto outcome = PurchaseVoucher::post(modMain::gcnMain(), link, 1, number, posting);
                passed[place] = outcome.posted ? QStringLiteral("posted") : outcome.reason;
            });
            QCOMPARE(failures, QStringList(2));
            // Of two presses exactly one is turned away. With a save and a press the count depends
            // on who comes first: a press after the save is refused, but a save after the press
            // replaces the voucher and both report success.
            if (!afterSave)
                QCOMPARE(std::count(passed.begin(), passed.end(), QStringLiteral("Voucher already passed")), 1);
            // Vouchers of earlier rounds stay, so after round 3 there must be three: one more per
            // round, whoever won.
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM fac_postedmast")), round);
            // The count alone would not show a voucher the invoice does not name, so the join
            // checks that the number on this invoice belongs to a voucher that is there.
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM fac_postedmast m JOIN Purchase p "
                                                       "ON p.sVoucherNo = m.pvtransno WHERE p.InvoiceNo = ?"),
                                        {number}),
                     1);
        }
    }

private:
    // Set by init(). The tests on the shared database seed again without storing the result, so
    // these numbers are not meant for them.
    Accounts m_accounts;
};

} // namespace tst_purchase_voucher_reports

SCHOOL_TEST_MAIN(tst_purchase_voucher_reports::PurchaseVoucherReportsTest)
#include "tst_purchase_voucher_reports.moc"
