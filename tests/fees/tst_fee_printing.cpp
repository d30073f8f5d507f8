/*
 * Seeds fee tables, prints invoices and tokens through the real windows, and compares the text of
 * the resulting report preview with what the rows should give. A second group of tests skips the
 * windows: it deletes or renumbers a student directly and compares the fee tables before and after
 * as sorted text rows. The seeding helpers count on init having emptied the database and inserted
 * students 1001 and 1002. Within a test the rows go in first, then the window is opened and its
 * controls are set, and the report control's last preview holds the outcome.
 */
#include "fees/invoice_print_window.h"
#include "fees/token_report_window.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "students/admission_numbers.h"
#include "support/combo_steps.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

namespace tst_fee_printing {

using fees::frmPrintInvoice;
using fees::frmRptToken;

namespace {

db::Database& database()
{
    return modMain::gcnMain();
}

void exec(const QString& sql, const QVariantList& params = {})
{
    database().exec(sql, params);
}

// Every fee row that carries or hangs on an admission number, one text a
// row: "table:key=number".
QStringList feeRows()
{
    // Tables without an admission number of their own show only their key, so a row left behind or
    // lost still changes the list. The posted fee line writes a null number as '-', because in SQL
    // joining a null to text would make the whole text null.
    const char* queries[] = {
        "SELECT 'TokenHdr:' || nreceiptno || '=' || sadmnno FROM TokenHdr",
        "SELECT 'TokenDet:' || nreceiptno FROM TokenDet",
        "SELECT 'BilledReceipts:' || nreceiptno FROM BilledReceipts",
        "SELECT 'FeeDisc:' || nfeeid || '=' || sadmnno FROM FeeDisc",
        "SELECT 'FeeReceiptHdr:' || nreceiptno || '=' || sadmnno FROM FeeReceiptHdr",
        "SELECT 'TranHdr:' || nTranno FROM TranHdr",
        "SELECT 'TranDet:' || nTranno FROM TranDet",
        "SELECT 'ACCMAST:' || naccno || '=' || sAccsearch FROM ACCMAST",
        "SELECT 'facStudentFeeBreakup:' || nLineNo || '=' || COALESCE(sAdmnNo, '-') FROM facStudentFeeBreakup",
    };
    QStringList rows;
    for (const char* sql : queries) {
        QSqlQuery query = database().exec(QString::fromLatin1(sql));
        while (query.next())
            rows << query.value(0).toString();
    }
    // Sorting frees the expected lists from the order of the queries and of the database. The
    // comparison is case sensitive, so facStudentFeeBreakup comes after TranHdr.
    rows.sort();
    return rows;
}

const QDate kMarch5(2026, 3, 5);
const QDate kApril1(2026, 4, 1);

// Call addLine for the invoice first: the term fee is summed here from the lines already stored,
// and would be 0 without them. The number is bound twice, once for that sum and once for the
// invoice's own column. The due date is 30 days on, so 5 March gives 4 April.
void addInvoice(const QString& number, const QDate& date, int account, const QString& parent,
                const QString& previous, const QString& interest, const QString& charged)
{
    exec(QStringLiteral("INSERT INTO facParentFeeDetails (nYearID, dInvDate, nfkAccCode, valiascode, vName, nFeeTerm,"
                        " nPreviousBalance, InterestPercent, nTotalFeeCharged, pvtransno, vInvoiceNumber, vForMonth,"
                        " vNaration, dDueDate) VALUES (1, ?, ?, ?, ?, (SELECT COALESCE(sum(nTotalAmount), 0) FROM"
                        " facStudentFeeBreakup WHERE vInvoiceNumber = ?), ?, ?, ?, 'JV1', ?, 'MARCH', 'fees', ?)"),
         {date, account, QStringLiteral("P%1").arg(account), parent, number, previous, interest, charged, number,
          date.addDays(30)});
}

// Amount and total are both given by the caller as text; nothing here works out the total from the
// discount. Text also keeps sums such as 0.10 from passing through a binary fraction on their way
// to the database.
void addLine(const QString& invoice, int line, const QString& student, int account, int fee, const QString& amount,
             int discount, const QString& total)
{
    exec(QStringLiteral("INSERT INTO facStudentFeeBreakup (nYearID, nClassID, sAdmnNo, nfkAccCode, nFeeID, nAmount,"
                        " nDiscount, nTotalAmount, nStudFeeAcount, vInvoiceNumber, nLineNo)"
                        " VALUES (1, 1, ?, ?, ?, ?, ?, ?, 900, ?, ?)"),
         {student, account, fee, amount, discount, total, invoice, line});
}

// Three saved invoices: INV/1 of SMITH (501) with a line for each of his two
// children and a previous balance, INV/2 of O'BRIEN (502) on the same day,
// INV/3 of SMITH four weeks later.
void addInvoices()
{
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'ONE')"));
    exec(QStringLiteral("INSERT INTO m_Fee_Master (vFeeDesc) VALUES ('TUITION'), ('BUS')"));
    // The insert leaves the fee ids to the database, so they are read back instead of assumed.
    const QVariant tuition = database().scalar(QStringLiteral("SELECT nFeeId FROM m_Fee_Master WHERE vFeeDesc = 'TUITION'"));
    const QVariant bus = database().scalar(QStringLiteral("SELECT nFeeId FROM m_Fee_Master WHERE vFeeDesc = 'BUS'"));
    // The surname is needed for the printed student names, such as ASHA SMITH; init sets only
    // first names.
    exec(QStringLiteral("UPDATE Students SET slastname = 'SMITH' WHERE sAdmnNo IN ('1001', '1002')"));
    // The third parent has an account but no invoice, for the case where choosing a parent finds
    // nothing to offer.
    exec(QStringLiteral("INSERT INTO ParentMaster (nParentCode, vName, vAddress, nAccCode) VALUES"
                        " (1, 'SMITH', '-', 501), (2, 'O''BRIEN', '-', 502), (3, 'NO INVOICES', '-', 503)"));
    addLine(QStringLiteral("INV/1"), 1, QStringLiteral("1001"), 501, tuition.toInt(), QStringLiteral("1000.00"), 0,
            QStringLiteral("1000.00"));
    // 333.33 less 10 percent is 299.997, stored as 300.00.
    addLine(QStringLiteral("INV/1"), 2, QStringLiteral("1002"), 501, tuition.toInt(), QStringLiteral("333.33"), 10,
            QStringLiteral("300.00"));
    // The ten cents make the term fee 1000.00 + 300.00 + 0.10 = 1300.10, a sum that shows up
    // careless rounding.
    addLine(QStringLiteral("INV/1"), 3, QStringLiteral("1002"), 501, bus.toInt(), QStringLiteral("0.10"), 0,
            QStringLiteral("0.10"));
    // The total charged is the term fee 1300.10, the previous balance 200.00 and 2 percent
    // interest on that balance, 4.00, which makes 1504.10.
    addInvoice(QStringLiteral("INV/1"), kMarch5, 501, QStringLiteral("SMITH"), QStringLiteral("200.00"),
               QStringLiteral("2.00"), QStringLiteral("1504.10"));
    // Student 1003 is not among the students init inserts, so INV/2 also covers an invoice whose
    // line names a student without a row.
    addLine(QStringLiteral("INV/2"), 1, QStringLiteral("1003"), 502, tuition.toInt(), QStringLiteral("750.00"), 0,
            QStringLiteral("750.00"));
    addInvoice(QStringLiteral("INV/2"), kMarch5, 502, QStringLiteral("O'BRIEN"), QStringLiteral("0"),
               QStringLiteral("2.00"), QStringLiteral("750.00"));
    addLine(QStringLiteral("INV/3"), 1, QStringLiteral("1001"), 501, tuition.toInt(), QStringLiteral("1000.00"), 0,
            QStringLiteral("1000.00"));
    addInvoice(QStringLiteral("INV/3"), kApril1, 501, QStringLiteral("SMITH"), QStringLiteral("0"),
               QStringLiteral("2.00"), QStringLiteral("1000.00"));
}

// Asha (1001) has a token with its lines and billing, a standing
// discount, a receipt with its ledger transaction, her own account and a
// posted fee line; a sundry account shares her number as its search
// code, and Ben (1002) has rows of his own.
void addStudentFeeRows()
{
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'ONE')"));
    // In this set receipt 1 belongs to Asha and receipt 2 to Ben. The token lines and billing rows
    // below carry only the receipt number, so they can be tied to a student only through these
    // headers.
    exec(QStringLiteral("INSERT INTO TokenHdr (nreceiptno, dreceiptdate, sadmnno, namount) VALUES"
                        " (1, ?, '1001', 100), (2, ?, '1002', 50)"),
         {QDate(2026, 3, 2), QDate(2026, 3, 2)});
    exec(QStringLiteral("INSERT INTO FeeTypes (nfeeid, sfeename) VALUES (1, 'TUITION'), (2, 'BUS')"));
    exec(QStringLiteral("INSERT INTO TokenDet (nreceiptno, nSNo, nfeeid, namount) VALUES (1, 1, 1, 100), (2, 1, 1, 50)"));
    exec(QStringLiteral("INSERT INTO BilledReceipts (nreceiptno) VALUES (1), (2)"));
    exec(QStringLiteral("INSERT INTO FeeDisc (sadmnno, nfeeid, nYearID, ndiscount) VALUES ('1001', 1, 1, 10), ('1002', 2, 1, 5)"));
    // The ledger rows are one step further away: receipt 11 leads to transaction 71, and only
    // through it can TranHdr and TranDet be reached.
    exec(QStringLiteral("INSERT INTO FeeReceiptHdr (nreceiptno, sadmnno, nTranno) VALUES (11, '1001', 71), (12, '1002', 72)"));
    exec(QStringLiteral("INSERT INTO TranHdr (nTranno) VALUES (71), (72)"));
    exec(QStringLiteral("INSERT INTO TranDet (nTranno, nSNo) VALUES (71, 1), (72, 1)"));
    // Three accounts share the search code 1001, but only the first has type 'S'. The third has a
    // null type, which SQL does not count as equal to 'S', so it must be left alone like the
    // sundry one.
    exec(QStringLiteral("INSERT INTO ACCMAST (naccno, saccname, sAccsearch, cgroupflag, cacctype) VALUES"
                        " (1, 'ASHA', '1001', 'A', 'S'), (2, 'SUNDRY', '1001', 'A', 'G'),"
                        " (3, 'OTHER', '1001', 'A', NULL), (4, 'BEN', '1002', 'A', 'S')"));
    // The invoice number marks this line as posted, which is why deleting the student must not
    // take the line away.
    exec(QStringLiteral("INSERT INTO facStudentFeeBreakup (nYearID, nClassID, sAdmnNo, nfkAccCode, nFeeID, nAmount,"
                        " nDiscount, nTotalAmount, nStudFeeAcount, vInvoiceNumber, nLineNo)"
                        " VALUES (1, 1, '1001', 501, 1, 100, 0, 100, 900, 'INV1', 1)"));
}

// Token 7 goes in last although it has the earliest date and lowest number, so an expected list
// that starts with 7 shows that the report does its own ordering. Number order and date order
// agree here, so the tests do not tell which one is used.
void addTokens()
{
    exec(QStringLiteral("INSERT INTO TokenHdr (nreceiptno, dreceiptdate, sadmnno, namount) VALUES"
                        " (12, ?, '1001', 100), (15, ?, '1002', 25.5), (40, ?, '1001', 10), (7, ?, '1002', 5)"),
         {QDate(2026, 3, 1), QDate(2026, 3, 10), QDate(2026, 4, 1), QDate(2026, 2, 28)});
    // A row here is what makes a token billed; 12, 40 and 7 have none and count as pending.
    exec(QStringLiteral("INSERT INTO BilledReceipts (nreceiptno, dbilldate) VALUES (15, ?)"), {QDate(2026, 3, 11)});
}

// An empty list means that no preview was made. The print tests take that as a failure and show
// the logged messages as the reason.
QStringList printedLines(report::ReportControl& control)
{
    report::ReportPreview* preview = control.lastPreview();
    return preview ? testsupport::bodyLines(report::documentText(preview->document())) : QStringList{};
}

// The invoices of a print, by the number in each invoice's heading.
QStringList printedInvoices(const QStringList& lines)
{
    // The heading starts "Invoice No. : INV/1", so split at single blanks the number is part 3,
    // counted from 0. A number with a blank inside would be cut short.
    QStringList numbers;
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("Invoice No. : ")))
            numbers << line.section(QLatin1Char(' '), 3, 3);
    return numbers;
}

using testsupport::comboTexts;

} // namespace

// Qt Test runs init before and cleanup after each test function, and once for each row where a
// _data function supplies rows, so no row sees what another one stored.
class FeePrintingTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The reset comes before the main window opens, so the window cannot read rows left by the
        // previous test.
        testsupport::resetDatabase();
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES ('1001', 'ASHA'), ('1002', 'BEN')"));
        m_main = std::make_unique<shell::mdiORVIK>();
        m_main->show();
        m_log = std::make_unique<testsupport::MessageLog>();
    }
    void cleanup()
    {
        // A failed check returns from the test at once and may leave its window open, so both
        // windows are looked up here and closed if found.
        for (const char* name : {"frmRptToken", "frmPrintInvoice"})
            if (QWidget* window = ui::WindowRegistry::instance().openInstance(QString::fromLatin1(name)))
                window->close();
        // Deletions put off with deleteLater wait for an event loop, and none runs here. Sending
        // them now lets such windows go before the log and the main window are destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_log.reset();
        m_main.reset();
    }

    // Every mix of parent, invoice number and date selects the invoices that
    // meet all of the chosen; the number is used as typed, trimmed.
    void printsTheInvoicesChosen_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("printed");
        // A null formula means the row does not check the formula, while an empty one is compared
        // and demands that no condition was set.
        QTest::addColumn<QString>("formula");
        QTest::newRow("parent, number, date")
            << "SMITH" << "INV/1" << kMarch5 << QStringList{"INV/1"}
            << "{facParentFeeDetails.nfkAccCode} = 501 and {facParentFeeDetails.vInvoiceNumber} = 'INV/1' and "
               "{facParentFeeDetails.dInvDate} = date(2026,3,5)";
        QTest::newRow("parent, date") << "SMITH" << "" << kMarch5 << QStringList{"INV/1"}
                                      << "{facParentFeeDetails.nfkAccCode} = 501 and {facParentFeeDetails.dInvDate} = "
                                         "date(2026,3,5)";
        QTest::newRow("number, date") << "" << "INV/2" << kMarch5 << QStringList{"INV/2"} << QString();
        QTest::newRow("date") << "" << "" << kMarch5 << QStringList{"INV/1", "INV/2"}
                              << "{facParentFeeDetails.dInvDate} = date(2026,3,5)";
        QTest::newRow("parent, number") << "SMITH" << "INV/3" << QDate() << QStringList{"INV/3"} << QString();
        QTest::newRow("parent") << "SMITH" << "" << QDate() << QStringList{"INV/1", "INV/3"}
                                << "{facParentFeeDetails.nfkAccCode} = 501";
        QTest::newRow("number typed with blanks") << "" << "  INV/2 " << QDate() << QStringList{"INV/2"}
                                                  << "{facParentFeeDetails.vInvoiceNumber} = 'INV/2'";
        // The empty text literal arrives as an empty string, not a null one, so this row does
        // check that the formula is empty.
        QTest::newRow("nothing") << "" << "" << QDate() << QStringList{"INV/1", "INV/2", "INV/3"} << "";
        // INV/1 belongs to account 501 and O'BRIEN has 502. Both conditions must hold, so nothing
        // is printed.
        QTest::newRow("another parent's number") << "O'BRIEN" << "INV/1" << QDate() << QStringList{} << QString();
        // Blanks are trimmed to an empty number but still count as a choice, unlike the empty
        // field of the "nothing" row. The condition then matches no invoice instead of being
        // dropped.
        QTest::newRow("a number of blanks") << "" << "   " << QDate() << QStringList{}
                                            << "{facParentFeeDetails.vInvoiceNumber} = ''";
    }
    void printsTheInvoicesChosen()
    {
        QFETCH(QString, parent);
        QFETCH(QString, number);
        QFETCH(QDate, date);
        QFETCH(QStringList, printed);
        QFETCH(QString, formula);
        // The rows must be stored before the window opens, so that its parent and invoice lists
        // can offer them.
        addInvoices();
        frmPrintInvoice* window = openPrintInvoice();
        QVERIFY(window);
        // A row without a date leaves the box unticked, and the date then takes no part in the
        // choice.
        if (date.isValid()) {
            window->chkInvoiceDate->setChecked(true);
            window->dtpInvoiceDate->setDate(date);
        }
        if (!parent.isEmpty()) {
            const int index = window->dbcParentName->findText(parent);
            // findText gives -1 for a missing name; index 0 is refused as well, so the parent must
            // stand below the first entry.
            QVERIFY(index > 0);
            window->dbcParentName->setCurrentIndex(index);
            // Qt sends activated only when a user picks an entry, not for setCurrentIndex, so it
            // is sent by hand to set off the window's reaction.
            emit window->dbcParentName->activated(index);
        }
        // Set as edit text and not picked from the list, so blanks and numbers the list does not
        // offer reach the window just as typed.
        window->dbcInvoiceNo->setEditText(number);
        window->cmdOK->click();
        if (!formula.isNull())
            QCOMPARE(window->rptGeneral.selectionFormula(), formula);
        const QStringList lines = printedLines(window->rptGeneral);
        // Even a print without invoices has lines, since it carries a message saying so. No lines
        // at all means the report never opened.
        QVERIFY2(!lines.isEmpty(), qPrintable(m_log->texts().join(QLatin1Char('\n'))));
        QCOMPARE(printedInvoices(lines), printed);
        if (printed.isEmpty())
            QVERIFY(lines.contains(QStringLiteral("There are no invoices to print.")));
    }

    // One invoice: the parent's heading, a line per fee with its discount, the
    // fee for the term as the exact sum of its lines, the previous balance,
    // the interest and the total charged.
    void printsAnInvoiceWithItsLinesAndTotals()
    {
        addInvoices();
        frmPrintInvoice* window = openPrintInvoice();
        QVERIFY(window);
        window->dbcInvoiceNo->setEditText(QStringLiteral("INV/1"));
        window->cmdOK->click();
        report::ReportPreview* preview = window->rptGeneral.lastPreview();
        QVERIFY(preview);
        const QStringList lines = testsupport::bodyLines(report::documentText(preview->document()));
        const QStringList expected{
            "Invoice No. : INV/1     Invoice Date : 05/03/2026     Due Date : 04/04/2026",
            "Parent : SMITH     Account : P501     Term : MARCH",
            "Adm. No. | Student | Class | Fee | Amount | Disc. % | Total",
            "1001 | ASHA SMITH | ONE | TUITION | 1000.00 | 0 | 1000.00",
            "1002 | BEN SMITH | ONE | TUITION | 333.33 | 10 | 300.00",
            "1002 | BEN SMITH | ONE | BUS | 0.10 | 0 | 0.10",
            "Fee for the Term | 1300.10",
            "Previous Balance : 200.00     Interest : 2.00 %     Total Fee Charged : 1504.10",
        };
        // The invoice is found by its heading and must then follow line for line without a gap;
        // whatever the page prints above it is ignored. If lines are missing at the end, mid
        // returns a shorter list and the comparison fails.
        const qsizetype first = lines.indexOf(expected.first());
        QVERIFY2(first >= 0, qPrintable(lines.join(QLatin1Char('\n'))));
        QCOMPARE(lines.mid(first, expected.size()), expected);
        // Setting FEE_INVOICE_PNG to a file path also saves the first page as a picture to look
        // at; without it the step is skipped.
        const QString picture = qEnvironmentVariable("FEE_INVOICE_PNG");
        if (!picture.isEmpty())
            QVERIFY(report::pageImage(preview->document(), 0, 100).save(picture));
    }

    // The invoice numbers offered narrow to the chosen date, then to the
    // chosen parent on that date; a parent without invoices leaves the list as
    // it was, and the typed number stays through every narrowing.
    void invoiceNumbersNarrowToTheChoices()
    {
        addInvoices();
        frmPrintInvoice* window = openPrintInvoice();
        QVERIFY(window);
        QCOMPARE(comboTexts(window->dbcInvoiceNo), (QStringList{"INV/1", "INV/2", "INV/3"}));
        // This text matches no invoice, so a refill that replaced the typed number with a list
        // entry would be noticed at the end.
        window->dbcInvoiceNo->setEditText(QStringLiteral("TYPED"));
        window->chkInvoiceDate->setChecked(true);
        window->dtpInvoiceDate->setDate(kMarch5);
        QCOMPARE(comboTexts(window->dbcInvoiceNo), (QStringList{"INV/1", "INV/2"}));
        const int smith = window->dbcParentName->findText(QStringLiteral("SMITH"));
        window->dbcParentName->setCurrentIndex(smith);
        emit window->dbcParentName->activated(smith);
        QCOMPARE(comboTexts(window->dbcInvoiceNo), (QStringList{"INV/1"}));
        // This parent has no invoice on the chosen date or any other, so the list must keep INV/1
        // from the choice before instead of becoming empty.
        const int none = window->dbcParentName->findText(QStringLiteral("NO INVOICES"));
        window->dbcParentName->setCurrentIndex(none);
        emit window->dbcParentName->activated(none);
        QCOMPARE(comboTexts(window->dbcInvoiceNo), (QStringList{"INV/1"}));
        QCOMPARE(window->dbcInvoiceNo->currentText(), QStringLiteral("TYPED"));
        // With the date unticked, choosing SMITH again must widen the list to his invoices of both
        // dates, so the narrowing starts afresh from the stored invoices and not from the entries
        // still listed.
        window->chkInvoiceDate->setChecked(false);
        window->dbcParentName->setCurrentIndex(smith);
        emit window->dbcParentName->activated(smith);
        QCOMPARE(comboTexts(window->dbcInvoiceNo), (QStringList{"INV/1", "INV/3"}));
    }

    // Tokens 12 and 15 in March (15 billed), 40 on the first of April, 7 in
    // February; each option prints its tokens of the period, both ends
    // included, under the period's caption; the window hides itself.
    void printsTheTokensOfThePeriod_data()
    {
        // The option numbers stand for the radio buttons: 1 takes all tokens, 2 those without a
        // billing row, 3 those with one.
        QTest::addColumn<int>("option");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("tokens");
        // Token 12 is dated 1 March, the first day of the period, and token 40 falls one day after
        // its end.
        QTest::newRow("all of March") << 1 << QDate(2026, 3, 1) << QDate(2026, 3, 31) << QStringList{"12", "15"};
        QTest::newRow("all, both ends included") << 1 << QDate(2026, 2, 28) << QDate(2026, 4, 1)
                                                 << QStringList{"7", "12", "15", "40"};
        QTest::newRow("pending") << 2 << QDate(2026, 3, 1) << QDate(2026, 4, 1) << QStringList{"12", "40"};
        QTest::newRow("receipt printed") << 3 << QDate(2026, 3, 1) << QDate(2026, 4, 1) << QStringList{"15"};
        // Token 15 is the only one on 10 March and it is billed. The report still opens with its
        // caption but lists no token, unlike a period that holds no token at all, which brings up
        // a message.
        QTest::newRow("pending where all are printed") << 2 << QDate(2026, 3, 10) << QDate(2026, 3, 10)
                                                       << QStringList{};
    }
    void printsTheTokensOfThePeriod()
    {
        QFETCH(int, option);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, tokens);
        addTokens();
        auto* window = qobject_cast<frmRptToken*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmRptToken")));
        QVERIFY(window);
        window->show();
        // The window must open on all tokens with today at both ends, before the test makes its
        // own choices.
        QVERIFY(window->Option1->isChecked());
        QCOMPARE(window->DTPicker1->date(), QDate::currentDate());
        QCOMPARE(window->DTPicker2->date(), QDate::currentDate());
        (option == 2 ? window->Option2 : option == 3 ? window->Option3 : window->Option1)->setChecked(true);
        window->DTPicker1->setDate(from);
        window->DTPicker2->setDate(to);
        window->cmdPrint->click();
        const QStringList lines = printedLines(window->rptFuel);
        QVERIFY2(!lines.isEmpty(), qPrintable(m_log->texts().join(QLatin1Char('\n'))));
        QVERIFY(lines.contains(QStringLiteral("Tokens Between %1 AND %2")
                                   .arg(from.toString(QStringLiteral("dd/MM/yyyy")), to.toString(QStringLiteral("dd/MM/yyyy")))));
        QStringList printed;
        for (const QString& line : lines) {
            // A token's row is known by a whole number in its first column and at least four
            // separators, that is five columns or more. This passes over the caption, the column
            // headings and other lines of text.
            const QString first = line.section(QStringLiteral(" | "), 0, 0);
            bool number = false;
            first.toInt(&number);
            if (number && line.count(QStringLiteral(" | ")) >= 4)
                printed << first;
        }
        QCOMPARE(printed, tokens);
        QVERIFY(!window->isVisible());
        window->close();
    }

    // A period without tokens, an inverted one included, prints nothing.
    void noTokensInThePeriod()
    {
        addTokens();
        auto* window = qobject_cast<frmRptToken*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmRptToken")));
        QVERIFY(window);
        window->show();
        // The period runs backwards from 31 to 1 March. Tokens 12 and 15 lie between the two
        // dates, but no date is both on or after the 31st and on or before the 1st.
        window->DTPicker1->setDate(QDate(2026, 3, 31));
        window->DTPicker2->setDate(QDate(2026, 3, 1));
        window->cmdPrint->click();
        QCOMPARE(m_log->last(), QStringLiteral("No Fee Tokens Between these dates"));
        QCOMPARE(m_log->messages().last().title, QStringLiteral("No Tokens"));
        QVERIFY(!window->rptFuel.lastPreview());
        // The window hides only after a print; here it stays open so that the dates can be
        // corrected.
        QVERIFY(window->isVisible());
        window->close();
    }



    // Deleting a student takes the student's fee rows with the rows that hang
    // on them and the student's own account; a posted fee line keeps its place
    // without the number; an account of another kind with the same search
    // code stays, and so does everything of the other student.
    void deletingAStudentReachesTheFeeTables()
    {
        addStudentFeeRows();
        // Token lines and billing go through receipt 1, ledger rows through transaction 71.
        // Accounts 2 and 3 keep the number 1001 because they are not of type 'S', and the posted
        // line shows '-' for its emptied number.
        students::deleteAdmissionNumber(database(), QStringLiteral("1001"));
        QCOMPARE(feeRows(), (QStringList{"ACCMAST:2=1001", "ACCMAST:3=1001", "ACCMAST:4=1002", "BilledReceipts:2",
                                         "FeeDisc:2=1002", "FeeReceiptHdr:12=1002", "TokenDet:2", "TokenHdr:2=1002",
                                         "TranDet:72", "TranHdr:72", "facStudentFeeBreakup:1=-"}));
    }

    // A new number reaches the student's fee rows and own account, not an
    // account of another kind that shares the old number as its search code.
    void renumberingAStudentReachesTheFeeTables()
    {
        addStudentFeeRows();
        // Rows that hang on a receipt or transaction number keep their keys, so TokenDet:1 and
        // TranHdr:71 stay as they were and only rows that hold the admission number itself change.
        students::renameAdmissionNumber(database(), QStringLiteral("1001"), QStringLiteral("2001"));
        QCOMPARE(feeRows(), (QStringList{"ACCMAST:1=2001", "ACCMAST:2=1001", "ACCMAST:3=1001", "ACCMAST:4=1002",
                                         "BilledReceipts:1", "BilledReceipts:2", "FeeDisc:1=2001", "FeeDisc:2=1002",
                                         "FeeReceiptHdr:11=2001", "FeeReceiptHdr:12=1002", "TokenDet:1", "TokenDet:2",
                                         "TokenHdr:1=2001", "TokenHdr:2=1002", "TranDet:71", "TranDet:72",
                                         "TranHdr:71", "TranHdr:72", "facStudentFeeBreakup:1=2001"}));
        // An admission number as long as the students' own column holds fits the account too.
        const QString longNumber = QStringLiteral("20010000000000000001");
        // This starts from 2001, the number the first renaming gave, and goes to one of 20
        // characters.
        students::renameAdmissionNumber(database(), QStringLiteral("2001"), longNumber);
        QVERIFY(feeRows().contains(QStringLiteral("ACCMAST:1=") + longNumber));
    }

    // The registry's row condition is read as column = 'text' comparisons
    // joined by AND; anything else is refused before a row changes.
    void rowConditionsOfTheRegistry_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("accepted");
        // These are the accounts expected after the delete, as "key=number". Refused conditions
        // leave it empty because their rows are compared with the state before instead.
        QTest::addColumn<QStringList>("accountsLeft");
        // The lower-case "and" and the missing blanks around the second equals sign are
        // deliberate: both spellings must be read.
        QTest::newRow("two comparisons") << "cacctype = 'S' and cgroupflag='A'" << true
                                         << QStringList{"2=1001", "3=1001", "4=1002"};
        QTest::newRow("a comparison that no row meets") << "cacctype = 'X'" << true
                                                        << QStringList{"1=1001", "2=1001", "3=1001", "4=1002"};
        // The doubled apostrophe stands for a single one inside the text. No account has that
        // name, so the condition is accepted and each account stays.
        QTest::newRow("an apostrophe in the text") << "saccname = 'O''BRIEN'" << true
                                                   << QStringList{"1=1001", "2=1001", "3=1001", "4=1002"};
        // Read as plain SQL this would be true of every row, so accepting it would defeat the
        // limit to the student's own account.
        QTest::newRow("an OR of its own") << "cacctype = 'S' OR 1 = 1" << false << QStringList{};
        QTest::newRow("a trailing AND") << "cacctype = 'S' AND" << false << QStringList{};
        QTest::newRow("a text cut short") << "cacctype = 'S" << false << QStringList{};
    }
    void rowConditionsOfTheRegistry()
    {
        QFETCH(QString, condition);
        QFETCH(bool, accepted);
        QFETCH(QStringList, accountsLeft);
        addStudentFeeRows();
        // The condition is bound as a value, so its quotes reach the registry unchanged and the
        // delete reads it from there.
        exec(QStringLiteral("UPDATE AdmnNoColumns SET sRowCondition = ? WHERE sTableName = 'ACCMAST'"), {condition});
        const QStringList before = feeRows();
        // A refusal arrives as a DbError. Getting past the delete is right only for an accepted
        // condition, and landing in the handler only for a refused one, where the fee rows must
        // equal those read before.
        try {
            students::deleteAdmissionNumber(database(), QStringLiteral("1001"));
            QVERIFY(accepted);
        } catch (const db::DbError& error) {
            QVERIFY2(!accepted, qPrintable(error.description()));
            QCOMPARE(feeRows(), before);
            return;
        }
        QStringList accounts;
        // "ACCMAST:" is 8 characters long, so "ACCMAST:2=1001" becomes "2=1001", the form used in
        // the expected lists.
        for (const QString& row : feeRows())
            if (row.startsWith(QLatin1String("ACCMAST:")))
                accounts << row.mid(8);
        QCOMPARE(accounts, accountsLeft);
    }

private:
    // Goes through the main window's menu, so the menu entry is tested too. The result is null
    // when no such window opened, which callers check before using it.
    frmPrintInvoice* openPrintInvoice()
    {
        m_main->clickMenu(QStringLiteral("mnuPrintInvoice"));
        return qobject_cast<frmPrintInvoice*>(ui::WindowRegistry::instance().openInstance(QStringLiteral("frmPrintInvoice")));
    }

    // Declared before the log, so even without cleanup the log would be destroyed first, the same
    // order cleanup keeps.
    std::unique_ptr<shell::mdiORVIK> m_main;
    std::unique_ptr<testsupport::MessageLog> m_log;
};

} // namespace tst_fee_printing

// A class with Q_OBJECT defined in a .cpp file needs its generated .moc file included after the
// class, or the program fails to link.
SCHOOL_TEST_MAIN(tst_fee_printing::FeePrintingTest)
#include "tst_fee_printing.moc"
