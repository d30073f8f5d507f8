/*
 * Drives the invoice generation window through its combos, buttons and grids against a small
 * fixture school, then checks both what the user sees and what the tables hold. A run goes in a
 * fixed order: choose the year, term and dates, Retrieve to fill the two grids, Edit to enable
 * Save, then Save to write the invoices and post their vouchers. The helpers turn grids and button
 * states into short texts, so one comparison covers a whole screen. Database, location code and
 * message answering are shared by the process, so each test starts from a rebuilt school and
 * captures the messages itself.
 */
#include "fees/invoice_generate_window.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "students/parent_master_window.h"
#include "support/passing_lock.h"
#include "support/test_support.h"
#include "fee_fixture.h"
#include "../staff/refused_inserts.h"
#include "support/test_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace tst_invoice_generate_window {

using fees::frmInvoiceGenerate;
using namespace feetest;

namespace {

// Chooses the year (the window's click), the term and the dates; a class
// or parent account only when given.
void choose(frmInvoiceGenerate& window, int classId = 0, int parent = 0, bool nextYear = false,
            const QString& term = QStringLiteral("September"))
{
    // A failed check in this helper returns from the helper alone; the calling test runs on,
    // though it is recorded as failed. The first error reported is therefore the one to read.
    QVERIFY(window.dbcYear->selectId(1));
    // The next-year box is set before the year's click handler runs, so the handler sees the final
    // choice. The handler is called by hand and comes before the term is looked up in its combo.
    window.chkNextYr->setChecked(nextYear);
    window.dbcYear_Click();
    window.dbcMonth->setCurrentIndex(window.dbcMonth->findText(term));
    // An unknown term makes findText return -1, which clears the combo instead of failing.
    // Comparing the text stops the setup here, before a Retrieve without a term gives a confusing
    // result.
    QCOMPARE(window.dbcMonth->currentText(), term);
    if (classId)
        QVERIFY(window.dbcClass->selectId(classId));
    if (parent)
        QVERIFY(window.dbcParentDetails->selectId(parent));
    // Both dates are overwritten on every call, so a test that needs other dates must set them
    // after choose().
    window.dtpInvDate->setDate(kInvoiceDate);
    window.dtpDueDate->setDate(kDueDate);
}

// The parent grid as shown: account|alias|name|term fee|balance|interest|total.
QStringList shownInvoices(const frmInvoiceGenerate& window)
{
    QStringList rows;
    const QAbstractItemModel* model = window.dgdParentDet->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        // Stops before columns 7 and 8, the invoice number and the voucher's document number. They
        // are empty of meaning for a run not yet saved, so the tests that save read them
        // separately.
        for (int column = 0; column < 7; ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The breakup grid's admission number, fee id and total amount of each line.
QStringList shownLines(const frmInvoiceGenerate& window)
{
    // The columns are read in the order 2, 10, 6, not as they stand in the grid. A line of pupil
    // 999 for fee 1 at 1000.00 becomes "999|1|1000.00".
    QStringList rows;
    const QAbstractItemModel* model = window.dgdStudentDet->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 2).data().toString() + QLatin1Char('|') + model->index(row, 10).data().toString()
                + QLatin1Char('|') + model->index(row, 6).data().toString();
    return rows;
}

// The window shown with the usual choices, retrieved and opened for saving.
void retrieveAndEdit(frmInvoiceGenerate& window)
{
    window.show();
    choose(window);
    QTest::mouseClick(window.cmdRetrieve, Qt::LeftButton);
    QTest::mouseClick(window.cmdEdit, Qt::LeftButton);
}

// Gives the state of Edit, Save and Cancel as three characters, with a dash for a disabled button.
// "E--" is the window at rest and "-SC" is the window opened for saving.
QString buttons(const frmInvoiceGenerate& window)
{
    return QStringLiteral("%1%2%3").arg(window.cmdEdit->isEnabled() ? "E" : "-", window.cmdSave->isEnabled() ? "S" : "-",
                                        window.cmdCancel->isEnabled() ? "C" : "-");
}

// The title expected on the message boxes and on the progress dialog alike.
const QString kTitle = QStringLiteral("INVOICE GENERATION");
const QString kSmith = QStringLiteral("501|P501|SMITH|2533.37|0.00|2.50|2533.37");
// This name carries an apostrophe, which would end a quoted SQL text early if it were pasted in
// unescaped, so the ordinary runs cover that case too.
const QString kObrien = QStringLiteral("502|P502|O'BRIEN|1200.00|0.00|2.50|1200.00");

} // namespace

// Qt Test runs each private slot as a test, except init() and the slots ending in _data, which
// supply the rows for the test of the same name.
class InvoiceGenerateWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and again before every data row. The exact numbers expected below,
    // such as a counter starting at 25, depend on this rebuild, as does the freedom to delete or
    // alter rows without restoring them.
    void init()
    {
        addFreshSchool();
        modMain::gnLocCode = 1; // the fixture's accounting location
    }

    // Pupils whose parents have no ledger account give two empty grids: the
    // window says why and where the accounts are made.
    void pupilsWithoutParentAccountsAreNamed()
    {
        // DISTINCT counts a pupil once even with several class rows in the year, since the message
        // speaks of pupils. The expected number comes from the fixture's data, so adding pupils
        // there does not break this test.
        const int enrolled = testsupport::count(QStringLiteral("SELECT COUNT(DISTINCT sadmnno) FROM StudentClass WHERE nYearID = 1"));
        QVERIFY(enrolled > 0);
        // Clears the account of every parent, so no pupil is left who could be billed and the
        // message must name the full count.
        modMain::gcnMain().exec(QStringLiteral("UPDATE ParentMaster SET nAccCode = NULL"));
        testsupport::MessageLog log;
        frmInvoiceGenerate window;
        window.show();
        choose(window);
        QTest::mouseClick(window.cmdRetrieve, Qt::LeftButton);
        QCOMPARE(window.dgdParentDet->model()->rowCount(), 0);
        QCOMPARE(log.texts(),
                 QStringList{QStringLiteral("No invoice was prepared: %1 pupil(s) of the year have no parent with a ledger "
                                            "account, which is made with \"Create ledger\" under Setup, Parent for the "
                                            "parent named in Student, Admission.")
                                 .arg(enrolled)});
        QCOMPARE(log.messages().first().title, kTitle);
    }

    // A parent's ledger account made in the parent window while this window
    // is open is offered at once.
    void aParentAccountMadeMeanwhileIsOffered()
    {
        exec(QStringLiteral("INSERT INTO ParentMaster (nParentCode, vName, vAddress) VALUES (4, 'NEWMAN', '-')"));
        testsupport::MessageLog log;
        frmInvoiceGenerate window;
        // Proves the parent is absent before the account exists. Without this check, finding the
        // name later would not show that the open window had refreshed its list.
        QCOMPARE(window.dbcParentDetails->findText(QStringLiteral("NEWMAN")), -1);
        students::frmParentMaster parents;
        parents.cmdFirst_Click();
        // Walks the records until code 4 is on screen. The limit of five steps ends the loop if
        // that record is never reached, and the comparison after it then reports the failure.
        for (int i = 0; i < 5 && parents.txtFields[0]->text() != QLatin1String("4"); ++i)
            parents.cmdNext_Click();
        QCOMPARE(parents.txtFields[0]->text(), QStringLiteral("4"));
        parents.cmdEdit_Click();
        parents.cmdCreateLedger_Click();
        QCOMPARE(log.texts(), QStringList());
        const QVariant account = database().scalar(QStringLiteral("SELECT nAccCode FROM ParentMaster WHERE nParentCode = 4"));
        QVERIFY(!account.isNull());
        // The combo is searched by ledger account, not by parent code, so the id has to be read
        // back from the table first. Nothing here asks the window to reload.
        QVERIFY(window.dbcParentDetails->selectId(account));
        QCOMPARE(window.dbcParentDetails->currentText(), QStringLiteral("NEWMAN"));
    }

    // Each selection shows its invoices and the first account's lines; a
    // click on another invoice shows that account's lines.
    void retrieveShowsEachSelection_data()
    {
        QTest::addColumn<int>("classId");
        QTest::addColumn<int>("parent");
        QTest::addColumn<bool>("nextYear");
        QTest::addColumn<QStringList>("invoices");
        QTest::addColumn<QStringList>("firstLines");
        // Used for three rows: choosing class 1 or class 2 still expects all four lines of the
        // account, the same as with no class chosen. A class does not shorten a parent's invoice.
        const QStringList smithLines{"999|1|1000.00", "999|2|333.35", "1010|1|900.00", "1010|2|300.02"};
        QTest::newRow("PCBE") << 0 << 0 << false << QStringList{kSmith, kObrien} << smithLines;
        QTest::newRow("PCE") << 0 << 502 << false << QStringList{kObrien} << QStringList{"1020|1|1200.00"};
        QTest::newRow("PEC") << 2 << 0 << false << QStringList{kSmith, kObrien} << smithLines;
        QTest::newRow("PCB") << 1 << 501 << false << QStringList{kSmith} << smithLines;
        // The next-year row expects one invoice with a single line, for a pupil who is in none of
        // the other rows. Its term name also contains an apostrophe.
        QTest::newRow("next year") << 0 << 0 << true
                                   << QStringList{QStringLiteral("502|P502|O'BRIEN|2000.00|0.00|2.50|2000.00")}
                                   << QStringList{"1030|1|2000.00"};
    }
    void retrieveShowsEachSelection()
    {
        QFETCH(int, classId);
        QFETCH(int, parent);
        QFETCH(bool, nextYear);
        QFETCH(QStringList, invoices);
        QFETCH(QStringList, firstLines);
        testsupport::MessageLog log;
        frmInvoiceGenerate window;
        window.show();
        choose(window, classId, parent, nextYear, nextYear ? QStringLiteral("PARENTS' DAY") : QStringLiteral("September"));
        QTest::mouseClick(window.cmdRetrieve, Qt::LeftButton);
        QCOMPARE(log.texts(), QStringList());
        QCOMPARE(shownInvoices(window), invoices);
        QCOMPARE(shownLines(window), firstLines);
        if (invoices.size() > 1) {
            // The current index has to move before the handler is called, as this direct call
            // carries no row of its own. Row 1 is O'BRIEN, whose one line must replace the four of
            // SMITH rather than join them.
            window.dgdParentDet->setCurrentIndex(window.dgdParentDet->model()->index(1, 2));
            window.dgdParentDet_Click();
            QCOMPARE(shownLines(window), QStringList{"1020|1|1200.00"});
        }
        // Retrieve alone must not enable Save; that takes Edit.
        QCOMPARE(buttons(window), QStringLiteral("E--"));
    }

    // Edit, then Save: one message after the commit, "Data Saved Successfully"
    // with the count of vouchers passed, each voucher's document number in its
    // details (never one box per invoice); a Retrieve of the
    // date then shows the saved invoices, and Edit and Save of them again ask and refuse.
    void editSaveAndTheSavedRun()
    {
        frmInvoiceGenerate window;
        window.show();
        choose(window);
        {
            // This log lives only for the block, so it is gone before the test installs its own
            // answerer for the save.
            testsupport::MessageLog log;
            QTest::mouseClick(window.cmdRetrieve, Qt::LeftButton);
            QTest::mouseClick(window.cmdEdit, Qt::LeftButton);
            QCOMPARE(log.texts(), QStringList());
        }
        QCOMPARE(buttons(window), QStringLiteral("-SC"));

        QStringList texts;
        QStringList details;
        QList<int> depths;
        ui::setMessageBoxAnswerer([&](const ui::MessageBoxRequest& request) {
            texts << request.text;
            details << request.details;
            // Notes how deep in a transaction each box appears. Both must be at depth 0, since a
            // box waiting for the user inside a transaction would keep its locks held for as long
            // as the user is away.
            depths << database().transactionDepth();
            return request.buttons == ui::MsgButtons::YesNo ? ui::MsgAnswer::Yes : ui::MsgAnswer::Ok;
        });
        QTest::mouseClick(window.cmdSave, Qt::LeftButton);
        // The answerer refers to this function's local variables, so it is taken out as soon as
        // the save is done.
        ui::setMessageBoxAnswerer(nullptr);
        QStringList documents;
        // Ordering by account puts the document of 501 first and that of 502 second, matching the
        // rows of the grid. The size check that follows guards the at() calls further down.
        QSqlQuery saved = database().exec(QStringLiteral("SELECT pvtransno FROM facParentFeeDetails ORDER BY nfkAccCode"));
        while (saved.next())
            documents << saved.value(0).toString();
        QVERIFY2(documents.size() == 2, qPrintable(texts.join(" / ")));
        QCOMPARE(texts,
                 (QStringList{QStringLiteral("Do you want to Pass an entry to the Finance"),
                              QStringLiteral("Data Saved Successfully\n2 voucher(s) passed to finance.")}));
        QCOMPARE(details.at(1),
                 "Voucher passed successfully to finance and the Reference Number is " + documents.at(0) + "\n"
                     + "Voucher passed successfully to finance and the Reference Number is " + documents.at(1));
        QCOMPARE(depths, (QList<int>{0, 0}));
        QCOMPARE(buttons(window), QStringLiteral("E--"));
        // The counter holds the next number to give out. It began at 25, the two invoices took 25
        // and 26, and 27 is left.
        QCOMPARE(counterOfYear(1), 27);
        // The grid shows the invoices as saved, each with its number and voucher.
        QCOMPARE(shownInvoices(window), (QStringList{kSmith, kObrien}));
        const QAbstractItemModel* justSaved = window.dgdParentDet->model();
        QCOMPARE(justSaved->index(0, 7).data().toString(), QStringLiteral("INV1/06/07/0000000025"));
        QCOMPARE(justSaved->index(1, 7).data().toString(), QStringLiteral("INV1/06/07/0000000026"));
        QCOMPARE(justSaved->index(0, 8).data().toString(), documents.at(0));

        // The date's saved invoices, with their numbers.
        testsupport::MessageLog log;
        QTest::mouseClick(window.cmdRetrieve, Qt::LeftButton);
        QCOMPARE(shownInvoices(window), (QStringList{kSmith, kObrien}));
        const QAbstractItemModel* invoices = window.dgdParentDet->model();
        QCOMPARE(invoices->index(0, 7).data().toString(), QStringLiteral("INV1/06/07/0000000025"));
        QCOMPARE(invoices->index(1, 8).data().toString(), documents.at(1));
        QCOMPARE(shownLines(window).size(), 4);

        // Edit of a saved term asks; No leaves Save disabled, Yes enables it.
        const QString exists = QStringLiteral("Data Already Exist. An Entry may be highlighted in Finance.\n\rDo You "
                                              "want to proceed?");
        // An answer is queued for the next message, so it has to be set before the click that
        // raises it. The log has been empty until now, which also shows that the Retrieve above
        // asked nothing.
        log.answerNext(ui::MsgAnswer::No);
        QTest::mouseClick(window.cmdEdit, Qt::LeftButton);
        QCOMPARE(log.texts(), QStringList{exists});
        QCOMPARE(log.messages().last().icon, ui::MsgIcon::Question);
        QCOMPARE(log.messages().last().title, kTitle);
        QCOMPARE(buttons(window), QStringLiteral("E--"));
        log.answerNext(ui::MsgAnswer::Yes);
        QTest::mouseClick(window.cmdEdit, Qt::LeftButton);
        QCOMPARE(buttons(window), QStringLiteral("-SC"));

        // Saving the date again is refused and writes nothing.
        log.clear();
        QTest::mouseClick(window.cmdSave, Qt::LeftButton);
        // Edit's Yes permits the attempt, but Save makes its own check on the date and still
        // refuses. The unchanged row count and counter show that no number was used up.
        QCOMPARE(log.last(), QStringLiteral("Data Already Exists for the selected Date\n\rSave Failed"));
        QCOMPARE(buttons(window), QStringLiteral("E--"));
        QCOMPARE(savedCount(QStringLiteral("facParentFeeDetails")), 2);
        QCOMPARE(counterOfYear(1), 27);
    }

    // A parent billed for a second term: after its Save the lines below the
    // invoice just saved are that invoice's own, the ones a click on it shows,
    // never the first term's lines of the same account as well.
    void aSavedInvoiceShowsOnlyItsOwnLines()
    {
        testsupport::MessageLog log;
        frmInvoiceGenerate window;
        retrieveAndEdit(window);
        QTest::mouseClick(window.cmdSave, Qt::LeftButton);
        QCOMPARE(savedCount(QStringLiteral("facParentFeeDetails")), 2);

        choose(window, 0, 0, false, QStringLiteral("January"));
        // Set after choose(), which has just put back the fixture's usual dates. A different
        // invoice date keeps this run clear of the refusal for a date already saved.
        window.dtpInvDate->setDate(QDate(2007, 1, 5));
        window.dtpDueDate->setDate(QDate(2007, 1, 31));
        QTest::mouseClick(window.cmdRetrieve, Qt::LeftButton);
        QTest::mouseClick(window.cmdEdit, Qt::LeftButton);
        log.clear();
        QTest::mouseClick(window.cmdSave, Qt::LeftButton);
        QCOMPARE(log.last(), QStringLiteral("Data Saved Successfully\n2 voucher(s) passed to finance."));
        QCOMPARE(savedCount(QStringLiteral("facParentFeeDetails")), 4);

        const QAbstractItemModel* invoices = window.dgdParentDet->model();
        QCOMPARE(invoices->rowCount(), 2);
        QCOMPARE(invoices->index(0, 2).data().toString(), QStringLiteral("SMITH"));
        // The running number goes on from the first save, which used 25 and 26, while the number
        // after INV changes from 1 to 2 with the term.
        QCOMPARE(invoices->index(0, 7).data().toString(), QStringLiteral("INV2/06/07/0000000027"));
        const QStringList januaryOfSmith{"999|1|1000.00", "999|2|333.35", "1010|1|900.00", "1010|2|300.02"};
        // Account 501 now has four saved lines for September and four for January with equal
        // pupils, fees and amounts. Lines picked by account alone would give eight, so the length
        // of the list is what tells the two apart.
        QCOMPARE(shownLines(window), januaryOfSmith);
        window.dgdParentDet->setCurrentIndex(window.dgdParentDet->model()->index(0, 2));
        window.dgdParentDet_Click();
        QCOMPARE(shownLines(window), januaryOfSmith);
    }

    // Another workstation's lock met once as the run commits: the whole run is
    // saved again from its start, once, with one message for it.
    void aPassingLockIsNotTheUsersNews()
    {
        testsupport::MessageLog log;
        frmInvoiceGenerate window;
        retrieveAndEdit(window);
        QVERIFY(testsupport::savedAgainAfterAPassingLock([&] { QTest::mouseClick(window.cmdSave, Qt::LeftButton); }));
        QCOMPARE(log.texts(), (QStringList{QStringLiteral("Do you want to Pass an entry to the Finance"),
                                           QStringLiteral("Data Saved Successfully\n2 voucher(s) passed to finance.")}));
        // Two references, not four: the details gathered in the attempt that met the lock must be
        // dropped before the run is repeated.
        QCOMPARE(log.messages().last().details.count(QStringLiteral("Reference Number")), 2);
        QCOMPARE(savedCount(QStringLiteral("facParentFeeDetails")), 2);
        QCOMPARE(savedCount(QStringLiteral("fac_postedmast")), 2);
        // The counter ends at 27 rather than 29, so the numbers taken by the first attempt were
        // given back with the rest of it.
        QCOMPARE(counterOfYear(1), 27);
        QCOMPARE(buttons(window), QStringLiteral("E--"));
    }

    // Another workstation billed a parent for the term under another date
    // after this one's Edit found nothing: Save is refused, naming the term,
    // and writes nothing; after Edit asks and the user answers Yes it saves.
    void aTermBilledMeanwhileIsRefused()
    {
        testsupport::MessageLog log;
        frmInvoiceGenerate window;
        retrieveAndEdit(window);
        QCOMPARE(log.texts(), QStringList());
        // The row is dated one day earlier, so a check on the invoice date would not find it and
        // only the check on the term can. It bills 501 alone, yet the whole run is refused,
        // including 502.
        exec(QStringLiteral("INSERT INTO facParentFeeDetails (nYearID, dInvDate, nfkAccCode, nFeeTerm, nPreviousBalance, "
                            "InterestPercent, nTotalFeeCharged, vInvoiceNumber, vForMonth) "
                            "VALUES (1, ?, 501, 0, 0, 0, 0, 'OTHER', 'September')"),
             {kInvoiceDate.addDays(-1)});
        QTest::mouseClick(window.cmdSave, Qt::LeftButton);
        QCOMPARE(log.last(), QStringLiteral("Data Already Exists for the selected Term September\n\rSave Failed"));
        QCOMPARE(log.messages().last().icon, ui::MsgIcon::Critical);
        QCOMPARE(buttons(window), QStringLiteral("E--"));
        // The one row is the other workstation's own, inserted above.
        QCOMPARE(savedCount(QStringLiteral("facParentFeeDetails")), 1);
        QCOMPARE(savedCount(QStringLiteral("fac_postedmast")), 0);

        log.answerNext(ui::MsgAnswer::Yes);
        QTest::mouseClick(window.cmdEdit, Qt::LeftButton);
        QTest::mouseClick(window.cmdSave, Qt::LeftButton);
        QVERIFY2(log.last().startsWith(QStringLiteral("Data Saved Successfully\n")), qPrintable(log.last()));
        // The other workstation's row plus the two invoices of this run.
        QCOMPARE(savedCount(QStringLiteral("facParentFeeDetails")), 3);
    }

    // The refusals as the user sees them; none writes anything.
    void refusals_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("buttonsAfter");
        QTest::newRow("due on the invoice date") << "due" << "Due Date cannot be less than Invoice Date" << "-SC";
        // Declining the finance question ends the edit, hence "E--". The other refusals leave
        // "-SC", so the user can correct the cause and press Save again without a new Edit.
        QTest::newRow("no to the finance") << "no" << "Do you want to Pass an entry to the Finance" << "E--";
        QTest::newRow("no counter") << "counter"
                                    << "The invoice number cannot be made: set up the invoice numbering of the year "
                                       "(Control Number Generation) before saving.\n\rSave Failed"
                                    << "-SC";
        // The message is left empty because the wording comes from the database; the test checks
        // the number of messages and the icon instead.
        QTest::newRow("refused at the last invoice") << "refused" << "" << "-SC";
    }
    void refusals()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(QString, buttonsAfter);
        testsupport::MessageLog log;
        frmInvoiceGenerate window;
        retrieveAndEdit(window);
        // The faults are brought in after Retrieve and Edit have succeeded, so it is Save that
        // meets them.
        if (fault == QLatin1String("due"))
            window.dtpDueDate->setDate(kInvoiceDate);
        if (fault == QLatin1String("no"))
            log.answerNext(ui::MsgAnswer::No);
        if (fault == QLatin1String("counter"))
            exec(QStringLiteral("DELETE FROM tblControlId"));
        // Refusing 502 lets the invoice of 501 go in first. The zero counts below then prove that
        // work already written was undone, not merely that nothing had started.
        if (fault == QLatin1String("refused"))
            stafftest::refuseInserts(QStringLiteral("facParentFeeDetails"), QStringLiteral("NEW.nfkAccCode = 502"));
        // Only the recorded messages are meant to go here; the "no" case relies on its queued
        // answer still being there for the save.
        log.clear();
        QTest::mouseClick(window.cmdSave, Qt::LeftButton);
        if (fault == QLatin1String("refused")) {
            // The database's refusal, and no voucher message before it.
            QCOMPARE(log.texts().size(), 2);
            QCOMPARE(log.messages().last().icon, ui::MsgIcon::Critical);
        } else {
            QCOMPARE(log.last(), message);
            if (fault != QLatin1String("no"))
                QCOMPARE(log.messages().last().icon, ui::MsgIcon::Critical);
        }
        QCOMPARE(log.messages().last().title, kTitle);
        QCOMPARE(buttons(window), buttonsAfter);
        QCOMPARE(savedCount(QStringLiteral("facParentFeeDetails")), 0);
        QCOMPARE(savedCount(QStringLiteral("facStudentFeeBreakup")), 0);
        QCOMPARE(savedCount(QStringLiteral("fac_postedmast")), 0);
        // The counter case has deleted the row that this would read.
        if (fault != QLatin1String("counter"))
            QCOMPARE(counterOfYear(1), 25);

        // Edit without a term says so.
        window.cmdCancel_Click();
        window.dbcMonth->setCurrentIndex(-1);
        QTest::mouseClick(window.cmdEdit, Qt::LeftButton);
        QCOMPARE(log.last(), QStringLiteral("Please Select the TERM before proceeding"));
        QCOMPARE(buttons(window), QStringLiteral("E--"));
    }

    // Cancel empties both grids and leaves the prepared run for a later Save.
    void cancelEmptiesTheGrids()
    {
        testsupport::MessageLog log;
        frmInvoiceGenerate window;
        retrieveAndEdit(window);
        QTest::mouseClick(window.cmdCancel, Qt::LeftButton);
        QCOMPARE(window.dgdParentDet->model()->rowCount(), 0);
        QCOMPARE(window.dgdStudentDet->model()->rowCount(), 0);
        QCOMPARE(buttons(window), QStringLiteral("E--"));
        // The four lines of SMITH and the one of O'BRIEN are still prepared, though the grids no
        // longer show them.
        QCOMPARE(preparedLines().size(), 5);
    }

    // Retrieve and Save report their work; Cancel pressed once a voucher is
    // posted leaves nothing of the save, and the run then saves in full.
    void cancellingTheSaveLeavesNothing()
    {
        testsupport::MessageLog log;
        frmInvoiceGenerate window;
        window.show();
        choose(window);
        QStringList steps;
        bool pressed = false;
        // Declared after the variables its handler refers to, so it is destroyed before them.
        QTimer watch;
        // An interval of 0 fires whenever events are processed. The clicks below block until the
        // work is done, so the handler gets its turns while the window lets events through during
        // that work.
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QProgressDialog*>(widget);
                if (!dialog || !dialog->isVisible() || dialog->labelText().isEmpty())
                    continue;
                // A label is noted only when it changes, as the timer may fire many times during
                // one step.
                if (steps.isEmpty() || steps.last() != dialog->labelText())
                    steps << dialog->labelText();
                QCOMPARE(dialog->windowTitle(), kTitle);
                // Waits until a posted row exists while the transaction is still open, so the
                // cancel comes after real work that has to be undone. Pressing earlier would pass
                // without testing the rollback, and the flag limits it to one press.
                if (!pressed && database().transactionDepth() > 0 && savedCount(QStringLiteral("fac_postedmast")) > 0) {
                    QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
                    pressed = true;
                }
            }
        });
        watch.start();
        QTest::mouseClick(window.cmdRetrieve, Qt::LeftButton);
        QVERIFY2(steps.contains(QStringLiteral("Preparing the fee lines (0 of 3)")), qPrintable(steps.join(" / ")));
        QTest::mouseClick(window.cmdEdit, Qt::LeftButton);
        // Forgets the labels of the Retrieve, so the next check looks at the save's own progress.
        steps.clear();
        QTest::mouseClick(window.cmdSave, Qt::LeftButton);
        watch.stop();
        QVERIFY2(steps.contains(QStringLiteral("Saving and posting the invoices (0 of 2)")), qPrintable(steps.join(" / ")));
        // Without this, a save that ended before the button was pressed could be mistaken for one
        // that was cancelled.
        QVERIFY(pressed);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Do you want to Pass an entry to the Finance")});
        QCOMPARE(savedCount(QStringLiteral("facParentFeeDetails")), 0);
        QCOMPARE(savedCount(QStringLiteral("facStudentFeeBreakup")), 0);
        QCOMPARE(savedCount(QStringLiteral("fac_postedmast")), 0);
        QCOMPARE(savedCount(QStringLiteral("fac_posteddtl")), 0);
        QCOMPARE(counterOfYear(1), 25);
        QCOMPARE(buttons(window), QStringLiteral("-SC"));

        // Save is pressed again with no new Retrieve or Edit, and the watch is stopped so nothing
        // cancels it. The counter reaches 27, not 29, because the cancelled attempt kept no
        // numbers.
        QTest::mouseClick(window.cmdSave, Qt::LeftButton);
        QCOMPARE(log.last(), QStringLiteral("Data Saved Successfully\n2 voucher(s) passed to finance."));
        QCOMPARE(savedCount(QStringLiteral("facParentFeeDetails")), 2);
        QCOMPARE(counterOfYear(1), 27);
    }
};

} // namespace tst_invoice_generate_window

// The .moc file is included after this because a class with Q_OBJECT defined in a .cpp file needs
// its generated code compiled in the same unit.
SCHOOL_TEST_MAIN(tst_invoice_generate_window::InvoiceGenerateWindowTest)
#include "tst_invoice_generate_window.moc"
