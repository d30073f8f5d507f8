/*
 * Tests the window that gives students new admission numbers, working it through its menu item,
 * grid, editor and Save button and then reading the database back. init() builds a new school
 * before each test and opens the window on class I, division A, so grid rows 0, 1 and 2 are Chen
 * (00001003), Asha (1001) and Ben (1002). An edit is a click on a cell, which puts the editor
 * there, then text in txtCell, then Save. The messages given on the way are collected in m_log.
 */
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "students/change_admission_number_window.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "school_roll.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_change_admission_number {

using students::frmChangeAdmnNo;

namespace {

// Where each student's number is found, as "table.column=number" texts.
QStringList traces(const QString& name)
{
    // Looked up by first name, since the name stays fixed while the tests change the number. This
    // needs first names to be unique in the roll.
    const QString number =
        roll::value(QStringLiteral("SELECT sAdmnNo FROM Students WHERE sfirstname = ?"), {name}).toString();
    // The first entry is the number itself and the others are row counts, so a test of a clean
    // change replaces entry 0 and expects the rest as before. Asha starts with StudentClass=2,
    // Parent=2, KinDetails=1, FeeReceiptHdr=1 and 0 for the other two.
    QStringList found{QStringLiteral("Students=") + number};
    // SQL cannot bind table or column names, so they go into the query text from this fixed list
    // and only the number is bound. KinDetails is searched by the kin's number, not by the number
    // of the student who has the kin.
    const struct {
        const char* table;
        const char* column;
    } places[] = {{"StudentClass", "sadmnno"}, {"Parent", "sadmnno"}, {"KinDetails", "kinsadmnno"},
                  {"TransferCertificateDetails", "sAdmnNo"}, {"DropOut", "sAdmnNo"}, {"FeeReceiptHdr", "sadmnno"}};
    for (const auto& place : places)
        found << QStringLiteral("%1=%2").arg(QLatin1String(place.table))
                     .arg(roll::count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                                          .arg(QLatin1String(place.table), QLatin1String(place.column)),
                                      {number}));
    return found;
}

// Sorted by first name, so the order holds when numbers change. The roll starts as "Asha=1001
// Ben=1002 Chen=00001003 Dara=1004".
QString numbers()
{
    QStringList list;
    QSqlQuery query = modMain::gcnMain().exec(QStringLiteral("SELECT sAdmnNo, sfirstname FROM Students ORDER BY sfirstname"));
    while (query.next())
        list << query.value(1).toString() + QLatin1Char('=') + query.value(0).toString();
    return list.join(QLatin1Char(' '));
}

} // namespace

// Qt Test runs init() and cleanup() around each test and each data row, so no test sees the
// changes of another.
class ChangeAdmissionNumberTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        roll::startSchool({0, 1}, 1);
        roll::addClasses({{1, "I"}, {2, "II"}});
        roll::addDivision(1, 1, QStringLiteral("A"));
        // Class II has a division only in year 0. With year 1 signed in it offers none, which the
        // list test relies on.
        roll::addDivision(0, 2, QStringLiteral("A"));
        roll::addStudent({QStringLiteral("1001"), QStringLiteral("Asha")});
        roll::addStudent({QStringLiteral("1002"), QStringLiteral("Ben")});
        // Stored with leading zeros, so that typing 1003 gives the same number in another form.
        roll::addStudent({QStringLiteral("00001003"), QStringLiteral("Chen")});
        roll::addStudent({QStringLiteral("1004"), QStringLiteral("Dara")});
        roll::placeStudent(QStringLiteral("1001"), 0, 1, QStringLiteral("A"));
        roll::placeStudent(QStringLiteral("1001"), 1, 1, QStringLiteral("A"));
        roll::placeStudent(QStringLiteral("1002"), 1, 1, QStringLiteral("A"));
        roll::placeStudent(QStringLiteral("00001003"), 1, 1, QStringLiteral("A"));
        // Dara is outside the listed class, which makes 1004 a number taken by a student the grid
        // does not show.
        roll::placeStudent(QStringLiteral("1004"), 1, 2, QStringLiteral("A"));
        roll::exec(QStringLiteral("INSERT INTO Parent (sadmnno, nparentid, sparentname, crelation) VALUES"
                                  " ('1001', 1, 'Asha''s father', 'F'), ('1001', 2, 'Asha''s mother', 'M'),"
                                  " ('1002', 3, 'Ben''s father', 'F')"));
        // Dara's kin is Asha.
        roll::exec(QStringLiteral("INSERT INTO KinDetails (sadmnno, kname, kinsadmnno, kinstatus) VALUES"
                                  " ('1004', 'Asha', '1001', '1')"));
        // Ben has the leaving records and Asha the kin and fee rows, so between them each table in
        // traces() has a row to follow.
        roll::exec(QStringLiteral("INSERT INTO TransferCertificateDetails (sAdmnNo, nRollNo, dDateOfIssue, nClassID,"
                                  " sDiv, nYearID, nTCNo) VALUES ('1002', 1, '2025-07-01', 1, 'A', 1, 7)"));
        roll::exec(QStringLiteral("INSERT INTO DropOut (sAdmnNo, nClassID, cDiv, dDropOutDate, vReason) VALUES"
                                  " ('1002', 1, 'A', '2025-07-01', 'moved')"));
        roll::exec(QStringLiteral("INSERT INTO FeeReceiptHdr (nreceiptno, sadmnno) VALUES (1, '1001')"));

        roll::showMain(m_main, m_log);
        m_window = roll::openFromMenu<frmChangeAdmnNo>(*m_main, QStringLiteral("mnuChangeAdmno"),
                                                       QStringLiteral("frmChangeAdmnNo"));
        // A failed check leaves init() at once, before the null window is used, and Qt Test then
        // skips the test itself.
        QVERIFY(m_window);
        // The class comes first, because choosing it fills the list of divisions.
        roll::chooseEntry(m_window->dcClass, QStringLiteral("I"));
        roll::chooseEntry(m_window->dcDivision, QStringLiteral("A"));
    }
    void cleanup() { roll::closeMain(m_main, m_log); }

    void listsEachStudentOnceWithTheEditorOnTheFirst()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Form1"));
        QTableWidget* grid = m_window->msfList;
        // Compared in lower case because PostgreSQL folds unquoted column names, while SQLite
        // keeps their spelling.
        QCOMPARE(grid->horizontalHeaderItem(0)->text().toLower(), QStringLiteral("sadmnno"));
        QCOMPARE(grid->horizontalHeaderItem(1)->text().toLower(), QStringLiteral("sfirstname"));
        // Asha counts once although she has class rows in two years.
        QCOMPARE(grid->rowCount(), 3);
        // Numbers sort as text here: by value 1003 would come last, and by name Asha would come
        // first.
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("00001003"));
        QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("Asha"));
        QVERIFY(m_window->txtCell->isVisible());
        QCOMPARE(m_window->txtCell->text(), QStringLiteral("00001003"));

        // Typing goes into the cell under the editor; Enter moves down and from the last row back to the first.
        m_window->txtCell->setText(QStringLiteral("3003"));
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("3003"));
        QTest::keyClick(m_window->txtCell, Qt::Key_Return);
        QTest::keyClick(m_window->txtCell, Qt::Key_Return);
        // Two presses of Enter went from row 0 past Asha to Ben in row 2. The third wraps to row
        // 0, where the typed 3003 is still in place.
        QCOMPARE(m_window->txtCell->text(), QStringLiteral("1002"));
        QTest::keyClick(m_window->txtCell, Qt::Key_Return);
        QCOMPARE(m_window->txtCell->text(), QStringLiteral("3003"));
        // A name cell takes no typing.
        m_window->msfList_Click(2, 1);
        m_window->txtCell->setText(QStringLiteral("9"));
        QCOMPARE(grid->item(2, 1)->text(), QStringLiteral("Ben"));

        // A class without divisions this year offers none, and the list stays.
        roll::chooseEntry(m_window->dcClass, QStringLiteral("II"));
        QCOMPARE(m_window->dcDivision->count(), 0);
        QCOMPARE(grid->rowCount(), 3);
    }

    // A number typed in is never longer than the admission number columns hold.
    void typedNumberFitsItsColumn()
    {
        // Of the 25 digits typed the first 20 remain, in the editor and in the cell alike. The old
        // 1001 is gone, so typing after the click replaces it.
        m_window->msfList_Click(1, 0);
        QTest::keyClicks(m_window->txtCell, QStringLiteral("1234567890123456789012345"));
        QCOMPARE(m_window->txtCell->text(), QStringLiteral("12345678901234567890"));
        QCOMPARE(m_window->msfList->item(1, 0)->text(), QStringLiteral("12345678901234567890"));
    }

    void changesTheNumberInEveryTableThatCarriesIt()
    {
        const QStringList before = traces(QStringLiteral("Asha"));
        m_window->msfList_Click(1, 0);
        // The blanks around the number must not reach the database: 2001 is what is stored and
        // reported.
        m_window->txtCell->setText(QStringLiteral(" 2001 "));
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Records Saved")});
        QCOMPARE(m_log->messages().first().details, QStringLiteral("Asha: admission number 1001 became 2001."));
        QCOMPARE(m_log->messages().first().title, ui::applicationTitle());
        // The counts taken under 1001 must be found again under 2001, so only the first entry
        // differs.
        QStringList after = before;
        after[0] = QStringLiteral("Students=2001");
        QCOMPARE(traces(QStringLiteral("Asha")), after);
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE sadmnno = '1001'")), 0);
        // This row belongs to Dara and names Asha as kin, so a change limited to Asha's own rows
        // would miss it.
        QCOMPARE(roll::value(QStringLiteral("SELECT kinsadmnno FROM KinDetails WHERE sadmnno = '1004'")).toString(),
                 QStringLiteral("2001"));
        // The loaded number moves on with the save, so the next Save compares the cell with 2001
        // and not with the old 1001.
        QCOMPARE(m_window->loadedNumber(1), QStringLiteral("2001"));
        // Saving again changes nothing more.
        m_log->clear();
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Records Saved")});
    }

    // Each new number is still held by the other student when Save starts, so neither can be
    // refused as taken, and the rows of the two must not run together.
    void twoStudentsSwapTheirNumbers()
    {
        const QStringList asha = traces(QStringLiteral("Asha"));
        const QStringList ben = traces(QStringLiteral("Ben"));
        m_window->msfList_Click(1, 0);
        m_window->txtCell->setText(QStringLiteral("1002"));
        m_window->msfList_Click(2, 0);
        m_window->txtCell->setText(QStringLiteral("1001"));
        m_window->cmdOprn.saveButton()->click();
        // One message for the list, not one per student.
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Records Saved")});
        // One line per changed student, in grid order.
        QCOMPARE(m_log->messages().first().details, QStringLiteral("Asha: admission number 1001 became 1002.\n"
                                                                   "Ben: admission number 1002 became 1001."));
        QCOMPARE(numbers(), QStringLiteral("Asha=1002 Ben=1001 Chen=00001003 Dara=1004"));
        // Each student's rows went with the student.
        QStringList ashaAfter = asha;
        ashaAfter[0] = QStringLiteral("Students=1002");
        QStringList benAfter = ben;
        benAfter[0] = QStringLiteral("Students=1001");
        // Asha's counts differ from Ben's in each table, for example two class rows against one,
        // so rows left with the wrong student would show.
        QCOMPARE(traces(QStringLiteral("Asha")), ashaAfter);
        QCOMPARE(traces(QStringLiteral("Ben")), benAfter);
        QCOMPARE(roll::value(QStringLiteral("SELECT sparentname FROM Parent WHERE sadmnno = '1001'")).toString(),
                 QStringLiteral("Ben's father"));
        // No number beginning with a tilde may be left in Students once the swap is done.
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM Students WHERE sAdmnNo LIKE '~%'")), 0);
    }

    void theSameNumberInAnotherFormIsNoChange()
    {
        m_window->msfList_Click(0, 0);
        m_window->txtCell->setText(QStringLiteral("1003"));
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Records Saved")});
        QCOMPARE(numbers(), QStringLiteral("Asha=1001 Ben=1002 Chen=00001003 Dara=1004"));
        // Save puts the stored form back into the cell in place of the typed 1003.
        QCOMPARE(m_window->msfList->item(0, 0)->text(), QStringLiteral("00001003"));
    }

    // Each row gives the numbers typed for Asha and Ben; 1001 and 1002 are their own, so typing
    // them means no change.
    void refusesNumbersThatCannotBeGiven_data()
    {
        QTest::addColumn<QString>("asha");
        QTest::addColumn<QString>("ben");
        QTest::addColumn<QString>("message");
        // Two blanks count as empty, since numbers are trimmed.
        QTest::newRow("empty") << "1001" << "  " << "The new admission number of Ben is empty.";
        QTest::newRow("another student's") << "1004" << "1002" << "Admission number 1004 already exists.";
        // The message shows 1004 as it is stored for Dara, not 01004 as typed.
        QTest::newRow("another student's, padded") << "01004" << "1002" << "Admission number 1004 already exists.";
        // 3000 and 03000 are one number; the message quotes the later row's spelling.
        QTest::newRow("twice in the list") << "3000" << "03000" << "Admission number 03000 is given to more than one student.";
        // Chen's row is not edited but is in the list, so his 00001003 collides with the typed
        // 1003 as a repeat and not as "already exists".
        QTest::newRow("a listed student's that stays") << "1003" << "1002"
                                                       << "Admission number 1003 is given to more than one student.";
    }
    void refusesNumbersThatCannotBeGiven()
    {
        QFETCH(QString, asha);
        QFETCH(QString, ben);
        QFETCH(QString, message);
        m_window->msfList_Click(1, 0);
        m_window->txtCell->setText(asha);
        m_window->msfList_Click(2, 0);
        m_window->txtCell->setText(ben);
        m_window->cmdOprn.saveButton()->click();
        // The refusal is the only message, so "Records Saved" must not follow it.
        QCOMPARE(m_log->texts(), QStringList{message});
        QCOMPARE(numbers(), QStringLiteral("Asha=1001 Ben=1002 Chen=00001003 Dara=1004"));
        QCOMPARE(m_window->loadedNumber(1), QStringLiteral("1001"));
    }

    void aFailureChangesNoStudent()
    {
        // Ben's parent row cannot be changed: Asha's change, made before it, goes back too.
        roll::refuseUpdates(QStringLiteral("Parent"), QStringLiteral("nparentid"), QStringLiteral("3"));
        m_window->msfList_Click(1, 0);
        m_window->txtCell->setText(QStringLiteral("2001"));
        m_window->msfList_Click(2, 0);
        m_window->txtCell->setText(QStringLiteral("2002"));
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->messages().size(), 1); // the failure alone, no "Records Saved"
        // Searched for as a part, because the database driver may put words of its own around the
        // trigger's text.
        QVERIFY2(m_log->last().contains(QStringLiteral("the row is locked")), qPrintable(m_log->last()));
        QCOMPARE(numbers(), QStringLiteral("Asha=1001 Ben=1002 Chen=00001003 Dara=1004"));
        // Asha's two class rows and Ben's one.
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE sadmnno IN ('1001', '1002')")), 3);
        // The window must go back as well, or the next Save would start from a number the database
        // never took.
        QCOMPARE(m_window->loadedNumber(1), QStringLiteral("1001"));
    }

private:
    std::unique_ptr<shell::mdiORVIK> m_main;
    // Declared after m_main, so that destruction in reverse order also drops the log first, as
    // closeMain() does.
    std::unique_ptr<testsupport::MessageLog> m_log;
    // Not owned: the window goes with the main window, and the next init() sets the pointer again.
    frmChangeAdmnNo* m_window = nullptr;
};

} // namespace tst_change_admission_number

// Q_OBJECT in a .cpp file needs the generated .moc included after the class, as is done next.
SCHOOL_TEST_MAIN(tst_change_admission_number::ChangeAdmissionNumberTest)
#include "tst_change_admission_number.moc"
