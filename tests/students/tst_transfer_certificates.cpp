/*
 * Drives the transfer certificate window the way a clerk would, by menu, combo boxes, buttons and
 * grid, and checks the result in the grid, the message log and the database. A freshly seeded
 * school stands behind each test, with the certificate count at 41, so the first number issued is
 * 42. The usual path is class, then division, then filling the grid, then New or Edit, then
 * marking rows, then Save; marks made before New or Edit are ignored. Two tests also call the
 * issuing function directly, to prepare certificates or to act as a second workstation.
 */
#include "platform/db/transaction.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "students/transfer_certificate_window.h"
#include "students/transfer_certificates.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "school_roll.h"
#include "support/test_main.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QTableWidget>
#include <QtTest>
#include <thread>

namespace tst_transfer_certificates {

using students::FrmTransfer;

namespace {

// Fixed rather than today's date, because the tests compare it with written-out forms such as
// 2026-02-14, date(2026,2,14) and 14/02/2026.
const QDate kIssued(2026, 2, 14);

// Gives one digit per button in the order cmdOprn yields them, 1 for enabled. The tests know two
// patterns: 110011 when idle and 001100 while editing.
QString buttonStates(FrmTransfer* window)
{
    QString states;
    for (QPushButton* button : window->cmdOprn)
        states += button->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return states;
}

// Reads the last number given, not the next one. toInt() turns a null value into 0, so 0 can't be
// told from a stored zero.
int counter()
{
    return roll::value(QStringLiteral("SELECT nTCNo FROM TCNoCount WHERE sTextID = 'TCNO'")).toInt();
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each one and around
// each data row, so no test may count on what another left behind.
class TransferCertificatesTest : public QObject {
    Q_OBJECT
private slots:
    // A failed check in here makes Qt Test pass over the test function it was preparing, so the
    // tests can use m_window without checking it again.
    void init()
    {
        roll::startSchool({1}, 1);
        roll::exec(QStringLiteral("INSERT INTO SchoolInfo (schoolid, sname, HOPName, HOSName) VALUES (1, ?, ?, ?)"),
                   {QStringLiteral("Greenfield School"), QStringLiteral("Mrs Primary"), QStringLiteral("Mr Secondary")});
        roll::addClasses({{1, "I"}, {3, "III"}});
        roll::addDivision(1, 1, QStringLiteral("A"));
        roll::addDivision(1, 1, QStringLiteral("B"));
        roll::addDivision(1, 3, QStringLiteral("A"));
        roll::addDivision(1, 3, QStringLiteral("B"));
        roll::addStudent({QStringLiteral("1001"), QStringLiteral("Asha"), QStringLiteral("K"), QStringLiteral("Nair")});
        roll::addStudent({QStringLiteral("1002"), QStringLiteral("Ben"), roll::null(), QStringLiteral("Otieno")});
        // The closing N makes Chen a student who has left. He is still placed in class I A, so he
        // appears in the select-all listing, and counts of sactive = 'N' start at one.
        roll::addStudent({QStringLiteral("1003"), QStringLiteral("Chen"), roll::null(), QStringLiteral("Li"), QStringLiteral("N")});
        roll::addStudent({QStringLiteral("1004"), QStringLiteral("Dara"), roll::null(), QStringLiteral("Mwangi")});
        roll::addStudent({QStringLiteral("1005"), QStringLiteral("Emil"), roll::null(), QStringLiteral("Novak")});
        // The last argument is the roll number. Asha has 2 and Ben 1, the reverse of their
        // admission numbers, so a listing shows which of the two it is sorted by.
        roll::placeStudent(QStringLiteral("1001"), 1, 1, QStringLiteral("A"), 2);
        roll::placeStudent(QStringLiteral("1002"), 1, 1, QStringLiteral("A"), 1);
        roll::placeStudent(QStringLiteral("1003"), 1, 1, QStringLiteral("A"), 3);
        // The same roll number in the other division.
        roll::placeStudent(QStringLiteral("1004"), 1, 1, QStringLiteral("B"), 1);
        // III A has one student and III B none; the tests use III B as the division that yields
        // nothing.
        roll::placeStudent(QStringLiteral("1005"), 1, 3, QStringLiteral("A"), 1);
        // Expected certificate numbers follow from this: the next ones are 42 and 43.
        roll::exec(QStringLiteral("UPDATE TCNoCount SET nTCNo = 41 WHERE sTextID = 'TCNO'"));

        roll::showMain(m_main, m_log);
        m_window = roll::openFromMenu<FrmTransfer>(*m_main, QStringLiteral("mnuTC"), QStringLiteral("FrmTransfer"));
        QVERIFY(m_window);
        m_window->dtpTCIssDt->setDate(kIssued);
    }
    void cleanup() { roll::closeMain(m_main, m_log); }

    void opensIdleWithAnEmptyGrid()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Transfer Certificate"));
        QCOMPARE(buttonStates(m_window), QStringLiteral("110011"));
        QCOMPARE(m_window->leaving->dbcClass->currentText(), QString());
        QCOMPARE(m_window->mfgTC->rowCount(), 0);
        QCOMPARE(m_window->mfgTC->horizontalHeaderItem(4)->text(), QStringLiteral("Select(Y/N)?"));
        QVERIFY(m_log->texts().isEmpty());
        // The other menu item shows the same window.
        m_main->clickMenu(QStringLiteral("mnuActTrans"));
        QCOMPARE(ui::WindowRegistry::instance().openInstance(QStringLiteral("FrmTransfer")), m_window);

        // A real mouse click, because the message answers a press on the division box while no
        // class is chosen. The log was checked as empty above, so this is the one message in it.
        QTest::mouseClick(m_window->leaving->dbcDivision, Qt::LeftButton);
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Class should be selected first")});
        QCOMPARE(m_log->messages().first().icon, ui::MsgIcon::Information);
        QCOMPARE(m_log->messages().first().title, QStringLiteral("TRANSFER CERTIFICATE"));
    }

    // Select-all lists a division in roll number order, one row per student: serial, admission
    // number, roll number, name, mark.
    void selectAllListsTheClassDivision()
    {
        roll::chooseEntry(m_window->leaving->dbcClass, QStringLiteral("I"));
        QCOMPARE(roll::comboTexts(m_window->leaving->dbcDivision), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        roll::chooseEntry(m_window->leaving->dbcDivision, QStringLiteral("A"));
        m_window->chkSelectAll->click();
        // The spacing is part of the comparison. A missing middle name leaves three spaces here,
        // five in the row that search adds, and one in the printed report.
        QCOMPARE(testsupport::gridRows(m_window->mfgTC, QStringLiteral(" | ")), (QStringList{QStringLiteral("1 | 1002 | 1 | Ben   Otieno | "),
                                                         QStringLiteral("2 | 1001 | 2 | Asha K Nair | "),
                                                         QStringLiteral("3 | 1003 | 3 | Chen   Li | ")}));
        // A division without students leaves the grid as it was.
        roll::chooseEntry(m_window->leaving->dbcClass, QStringLiteral("III"));
        roll::chooseEntry(m_window->leaving->dbcDivision, QStringLiteral("B"));
        // Two clicks make sure that one of them ticks the box, whichever state the earlier listing
        // left it in. Both must leave the three rows of I A alone.
        m_window->chkSelectAll->click();
        m_window->chkSelectAll->click();
        QCOMPARE(m_window->mfgTC->rowCount(), 3);
    }

    // Calls the grid's click handler directly, so a disabled grid would not stop it: the handler
    // itself has to ignore clicks outside editing.
    void marksOnlyWhileEditing()
    {
        roll::chooseEntry(m_window->leaving->dbcClass, QStringLiteral("I"));
        roll::chooseEntry(m_window->leaving->dbcDivision, QStringLiteral("A"));
        m_window->chkSelectAll->click();
        m_window->mfgTC_Click(0, 4);
        QCOMPARE(m_window->mfgTC->item(0, 4)->text(), QString());
        m_window->cmdOprn.newButton()->click();
        QCOMPARE(buttonStates(m_window), QStringLiteral("001100"));
        QStringList marks;
        // A blank mark turns to Y first and then alternates, so three clicks give Y, N, Y.
        for (int click = 0; click < 3; ++click) {
            m_window->mfgTC_Click(0, 4);
            marks << m_window->mfgTC->item(0, 4)->text();
        }
        QCOMPARE(marks, (QStringList{QStringLiteral("Y"), QStringLiteral("N"), QStringLiteral("Y")}));
        // Column 4 holds the mark; a click in the name column must change nothing even while
        // editing.
        m_window->mfgTC_Click(0, 3);
        QCOMPARE(m_window->mfgTC->item(0, 3)->text(), QStringLiteral("Ben   Otieno"));
    }

    // Marks all three students, one of whom has left, and follows the save into the certificate
    // table, the count and the student records.
    void numbersTheMarkedStudentsInGridOrder()
    {
        roll::chooseEntry(m_window->leaving->dbcClass, QStringLiteral("I"));
        roll::chooseEntry(m_window->leaving->dbcDivision, QStringLiteral("A"));
        m_window->chkSelectAll->click();
        // Edit opens the grid for marking just as New does in the other tests, and the rows
        // already listed stay.
        m_window->cmdOprn.editButton()->click();
        for (int row = 0; row < 3; ++row)
            m_window->mfgTC_Click(row, 4);
        m_window->cmdOprn.saveButton()->click();

        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Data saved successfully")});
        QCOMPARE(m_log->messages().first().icon, ui::MsgIcon::Information);
        // Ben first, then Asha; Chen has left already and uses up no number.
        QSqlQuery issued = modMain::gcnMain().exec(QStringLiteral(
            "SELECT nTCNo, sAdmnNo, nRollNo, dDateOfIssue, nClassID, sDiv, nYearID FROM TransferCertificateDetails"
            " ORDER BY nTCNo"));
        // Each certificate becomes one line: number, admission number, roll number, issue date,
        // class, division, year. The query sorts by number, so the lines show who was numbered
        // first.
        QStringList certificates;
        while (issued.next())
            certificates << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                                .arg(issued.value(0).toString(), issued.value(1).toString(), issued.value(2).toString(),
                                     db::toDate(issued.value(3)).toString(Qt::ISODate), issued.value(4).toString(),
                                     issued.value(5).toString(), issued.value(6).toString());
        QCOMPARE(certificates, (QStringList{QStringLiteral("42 1002 1 2026-02-14 1 A 1"),
                                            QStringLiteral("43 1001 2 2026-02-14 1 A 1")}));
        // 41 plus two certificates, although three rows were marked.
        QCOMPARE(counter(), 43);
        // Issuing also marks the student as having left and copies the date, the number and the
        // class onto his record, so both tables have to agree.
        QSqlQuery ben = modMain::gcnMain().exec(QStringLiteral(
            "SELECT sactive, stcissuedate, issueTcNo, nLeftClassID FROM Students WHERE sAdmnNo = '1002'"));
        QVERIFY(ben.next());
        QCOMPARE(ben.value(0).toString(), QStringLiteral("N"));
        QCOMPARE(db::toDate(ben.value(1)), kIssued);
        QCOMPARE(ben.value(2).toInt(), 42);
        QCOMPARE(ben.value(3).toInt(), 1);
        QCOMPARE(roll::value(QStringLiteral("SELECT issueTcNo FROM Students WHERE sAdmnNo = '1003'")).isNull(), true);
        // Idle again, the grid locked.
        QCOMPARE(buttonStates(m_window), QStringLiteral("110011"));
        QVERIFY(!m_window->mfgTC->isEnabled());
    }

    // With no rows, saving reports an error and still ends editing: the buttons return to the idle
    // pattern.
    void refusesAnEmptyGrid()
    {
        m_window->cmdOprn.newButton()->click();
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("There are no records to SAVE")});
        QCOMPARE(m_log->messages().first().icon, ui::MsgIcon::Critical);
        QCOMPARE(buttonStates(m_window), QStringLiteral("110011"));
    }

    // Each row breaks the save at a different point. Without the count row no number can be drawn.
    // With 43 already taken, the first marked student could have 42 but the second collides, which
    // shows whether the first is undone too.
    void aFailureIssuesNothing_data()
    {
        QTest::addColumn<QString>("sabotage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("counter missing") << "DELETE FROM TCNoCount" << "TCNO";
        QTest::newRow("number given elsewhere")
            << "INSERT INTO TransferCertificateDetails (sAdmnNo, nRollNo, dDateOfIssue, nClassID, sDiv, nYearID, nTCNo)"
               " VALUES ('9999', 1, '2026-01-01', 3, 'A', 1, 43)"
            << "";
    }
    void aFailureIssuesNothing()
    {
        QFETCH(QString, sabotage);
        QFETCH(QString, reason);
        roll::exec(sabotage);
        // Both baselines are taken after the sabotage, since that may itself add a certificate or
        // remove the count. The second data row starts from 1 certificate, not 0.
        const int certificates = roll::count(QStringLiteral("SELECT count(*) FROM TransferCertificateDetails"));
        const int before = counter();
        roll::chooseEntry(m_window->leaving->dbcClass, QStringLiteral("I"));
        roll::chooseEntry(m_window->leaving->dbcDivision, QStringLiteral("A"));
        m_window->chkSelectAll->click();
        m_window->cmdOprn.newButton()->click();
        m_window->mfgTC_Click(0, 4);
        m_window->mfgTC_Click(1, 4);
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->messages().size(), 1);
        QCOMPARE(m_log->messages().first().icon, ui::MsgIcon::Critical);
        QCOMPARE(m_log->messages().first().title, QStringLiteral("TRANSFER CERTIFICATE"));
        QVERIFY(m_log->last().contains(reason));
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM TransferCertificateDetails")), certificates);
        QCOMPARE(counter(), before);
        // The one is Chen, who had left beforehand; Ben and Asha must still be active.
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM Students WHERE sactive = 'N'")), 1);
    }

    // Picks students one at a time from a list, across two divisions that both have a roll number
    // 1.
    void pickListNamesTheStudentOfTheChosenDivision()
    {
        roll::chooseEntry(m_window->leaving->dbcClass, QStringLiteral("I"));
        roll::chooseEntry(m_window->leaving->dbcDivision, QStringLiteral("B"));
        {
            // The prepared answer has to exist before the click that opens the list, and its block
            // ends before the next answer is made.
            roll::PickListAnswer answer(QStringLiteral("1004"));
            m_window->leaving->cmdList->click();
            QCOMPARE(answer.listed(), QStringList{QStringLiteral("1 | 1004 | Dara   Mwangi")});
        }
        // Changing the division keeps the row already picked: Dara stays as row 1 and the next
        // pick becomes row 2.
        roll::chooseEntry(m_window->leaving->dbcDivision, QStringLiteral("A"));
        {
            // Students who have left are not offered.
            roll::PickListAnswer answer(QStringLiteral("1002"));
            m_window->leaving->cmdList->click();
            // Unlike select-all, this list is not in roll number order: Asha with 2 comes before
            // Ben with 1.
            QCOMPARE(answer.listed(), (QStringList{QStringLiteral("2 | 1001 | Asha K Nair"),
                                                   QStringLiteral("1 | 1002 | Ben   Otieno")}));
        }
        {
            // The braces matter: with round brackets this line would declare a function and
            // prepare no answer. This opening adds no row, as the two rows below show.
            roll::PickListAnswer answer{QString()};
            m_window->leaving->cmdList->click();
        }
        // Two students with roll number 1, each found by the admission number the list carried.
        QCOMPARE(testsupport::gridRows(m_window->mfgTC, QStringLiteral(" | ")), (QStringList{QStringLiteral("1 | 1004 | 1 | Dara   Mwangi | "),
                                                         QStringLiteral("2 | 1002 | 1 | Ben   Otieno | ")}));
        QVERIFY(m_log->texts().isEmpty());

        roll::chooseEntry(m_window->leaving->dbcClass, QStringLiteral("III"));
        roll::chooseEntry(m_window->leaving->dbcDivision, QStringLiteral("B"));
        // No answer is prepared here, because an empty division must bring the message instead of
        // a list.
        m_window->leaving->cmdList->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("No Data found")});
        QCOMPARE(m_log->messages().first().title, QStringLiteral("TRANSFER CERTIFICATE"));
    }

    // Search goes by class, division and issue date together, and appends what it finds to the
    // grid.
    void searchAddsTheCertificatesOfTheDay()
    {
        roll::exec(QStringLiteral("INSERT INTO TransferCertificateDetails (sAdmnNo, nRollNo, dDateOfIssue, nClassID, sDiv,"
                                  " nYearID, nTCNo) VALUES ('1003', 3, ?, 1, 'A', 1, 40)"),
                   {kIssued});
        // Dated a day earlier, this one must stay out, so the search adds one row and not two.
        roll::exec(QStringLiteral("INSERT INTO TransferCertificateDetails (sAdmnNo, nRollNo, dDateOfIssue, nClassID, sDiv,"
                                  " nYearID, nTCNo) VALUES ('1003', 3, ?, 1, 'A', 1, 39)"),
                   {kIssued.addDays(-1)});
        // The certificate for this date exists already, but with no class and division chosen the
        // search finds nothing.
        m_window->cmdSearch->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("No details found for the selected Class, Division and Issue Date")});
        m_log->clear();
        roll::chooseEntry(m_window->leaving->dbcClass, QStringLiteral("I"));
        roll::chooseEntry(m_window->leaving->dbcDivision, QStringLiteral("A"));
        m_window->chkSelectAll->click();
        m_window->cmdSearch->click();
        // Three rows from select-all plus one from the search. Chen now stands in rows 3 and 4:
        // search does not look for a student already listed, and its row arrives marked Y.
        QCOMPARE(m_window->mfgTC->rowCount(), 4);
        QCOMPARE(testsupport::gridRows(m_window->mfgTC, QStringLiteral(" | ")).last(), QStringLiteral("4 | 1003 | 3 | Chen     Li | Y"));
        // Saving it again issues nothing new: the student has left.
        m_window->cmdOprn.newButton()->click();
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Data saved successfully")});
        // The save reports success even though no number was used, so the unchanged count is what
        // shows that nothing was issued.
        QCOMPARE(counter(), 41);
    }

    // Cancel drops the listed rows and the class choice as well as ending the editing.
    void cancelEmptiesTheWindow()
    {
        roll::chooseEntry(m_window->leaving->dbcClass, QStringLiteral("I"));
        roll::chooseEntry(m_window->leaving->dbcDivision, QStringLiteral("A"));
        m_window->chkSelectAll->click();
        m_window->cmdOprn.newButton()->click();
        m_window->cmdOprn.cancelButton()->click();
        QCOMPARE(m_window->mfgTC->rowCount(), 0);
        QCOMPARE(m_window->leaving->dbcClass->currentText(), QString());
        QCOMPARE(buttonStates(m_window), QStringLiteral("110011"));
    }

    // Two certificates share the issue date and a third is three days older; the report must print
    // the first two, one to a page.
    void printsTheCertificatesOfTheIssueDate()
    {
        const QVector<students::CertificateRow> primary{{QStringLiteral("1002"), QStringLiteral("1"), true}};
        const QVector<students::CertificateRow> secondary{{QStringLiteral("1005"), QStringLiteral("1"), true}};
        const QVector<students::CertificateRow> earlier{{QStringLiteral("1001"), QStringLiteral("2"), true}};
        // The order of these calls fixes the numbers: Ben 42, Emil 43, Asha 44.
        students::IssueTransferCertificates(modMain::gcnMain(), primary, 1, QStringLiteral("A"), kIssued, 1);
        students::IssueTransferCertificates(modMain::gcnMain(), secondary, 3, QStringLiteral("A"), kIssued, 1);
        students::IssueTransferCertificates(modMain::gcnMain(), earlier, 1, QStringLiteral("A"), kIssued.addDays(-3), 1);
        m_window->cmdOprn[m_window->PrintButton]->click();
        QVERIFY2(m_log->texts().isEmpty(), qPrintable(m_log->last()));
        QCOMPARE(m_window->rptTC.selectionFormula(),
                 QStringLiteral("{TransferCertificateDetails.dDateOfIssue} = date(2026,2,14)"));
        report::ReportPreview* preview = m_window->rptTC.lastPreview();
        QVERIFY(preview);
        const QString text = report::documentText(preview->document());
        // The text starts with a page marker, so the empty piece before it is dropped and pages[0]
        // is the first page.
        const QStringList pages = text.split(QStringLiteral("--- Page"), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        QVERIFY2(pages[0].contains(QStringLiteral("T.C. No. : 42 | Admission No. : 1002")), qPrintable(text));
        QVERIFY(pages[0].contains(QStringLiteral("Name of the pupil : Ben Otieno")));
        QVERIFY(pages[0].contains(QStringLiteral("Class last studied : I A | Roll No. : 1")));
        QVERIFY(pages[0].contains(QStringLiteral("Date of issue of this certificate : 14/02/2026")));
        QVERIFY(pages[0].contains(QStringLiteral("Mrs Primary")));
        QVERIFY(pages[1].contains(QStringLiteral("T.C. No. : 43 | Admission No. : 1005")));
        QVERIFY(pages[1].contains(QStringLiteral("Mr Secondary")));
        QVERIFY(!text.contains(QStringLiteral("1001")));
    }

    // A second connection draws a number and holds its transaction open while the window saves.
    // The window must end up with the number after it, not the same one.
    void twoWorkstationsNeverShareANumber()
    {
        if (!testsupport::onPostgres())
            QSKIP("A second workstation needs the database server.");
        // Released once the other side has its number but before it commits, which settles who
        // comes first: 42 there, 43 here.
        QSemaphore counted;
        int otherNumber = 0;
        QString otherFailure;
        // The thread writes to these locals by reference, so it must be joined before the function
        // returns. A failed check returns early, and destroying an unjoined std::thread ends the
        // program, so the checks wait until after join().
        std::thread other([&] {
            try {
                auto second = testsupport::openSecondConnection();
                db::Transaction transaction(*second);
                otherNumber = students::IssueTransferCertificates(
                    *second, {{QStringLiteral("1005"), QStringLiteral("1"), true}}, 3, QStringLiteral("A"), kIssued, 1)
                                  .value(0);
                // The other workstation is still saving while this one starts.
                counted.release();
                // Keeps the transaction open long enough for the window's save to run into it. If
                // the steps below took longer than this, the test would still pass, but without
                // the overlap.
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                transaction.commit();
            } catch (const std::exception& error) {
                // An exception leaving the thread would end the program, so its text is kept for
                // the main thread to report. The release is needed here too, or acquire() would
                // wait forever.
                otherFailure = QString::fromUtf8(error.what());
                counted.release();
            }
        });
        counted.acquire();
        roll::chooseEntry(m_window->leaving->dbcClass, QStringLiteral("I"));
        roll::chooseEntry(m_window->leaving->dbcDivision, QStringLiteral("A"));
        m_window->chkSelectAll->click();
        m_window->cmdOprn.newButton()->click();
        m_window->mfgTC_Click(0, 4);
        m_window->cmdOprn.saveButton()->click();
        // After the join the thread's writes to otherNumber and otherFailure can be read without a
        // lock.
        other.join();
        QVERIFY2(otherFailure.isEmpty(), qPrintable(otherFailure));
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Data saved successfully")});
        QCOMPARE(otherNumber, 42);
        QCOMPARE(roll::value(QStringLiteral("SELECT nTCNo FROM TransferCertificateDetails WHERE sAdmnNo = '1002'")).toInt(), 43);
        QCOMPARE(counter(), 43);
    }

private:
    std::unique_ptr<shell::mdiORVIK> m_main;
    std::unique_ptr<testsupport::MessageLog> m_log;
    // Not deleted by this class. init() sets it afresh for each test, and it must not be used
    // after cleanup().
    FrmTransfer* m_window = nullptr;
};

} // namespace tst_transfer_certificates

// The .moc include below brings in the code Q_OBJECT needs for a class declared in a .cpp file;
// without it the program does not link.
SCHOOL_TEST_MAIN(tst_transfer_certificates::TransferCertificatesTest)
#include "tst_transfer_certificates.moc"
