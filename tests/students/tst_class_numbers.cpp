/*
 * Tests the window that gives the students of a class and division their roll numbers. Choosing a
 * class or division lists the students, Process numbers the list in the grid, and Update asks for
 * confirmation and then writes the numbers to StudentClass. The tests click through these steps
 * and compare the messages in m_log and the stored numbers before and after. The last test calls
 * StudentClass::setClassNumbers directly, to count the statements it runs.
 */
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "students/class_number_window.h"
#include "students/student_class.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "school_roll.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_class_numbers {

using students::frmClassNo;

namespace {

// One text for a whole year, sorted by admission number. A null is spelled out to tell it from a
// stored 0: year 1 starts as "1001=5 1002=0 1003=null 1004=2".
QString storedNumbers(int yearId)
{
    QStringList numbers;
    QSqlQuery query = modMain::gcnMain().exec(
        QStringLiteral("SELECT sadmnno, nClassNo FROM StudentClass WHERE nYearID = ? ORDER BY sadmnno"), {yearId});
    while (query.next())
        numbers << query.value(0).toString() + QLatin1Char('=')
                       + (query.value(1).isNull() ? QStringLiteral("null") : query.value(1).toString());
    return numbers.join(QLatin1Char(' '));
}

} // namespace

// init() and cleanup() run around each test and each data row, so the numbers below hold at the
// start of every one.
class ClassNumbersTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The first of two years signed in: the window opens on it.
        roll::startSchool({1, 2}, 1);
        roll::addClasses({{1, "I"}, {2, "II"}});
        roll::addDivision(1, 1, QStringLiteral("A"));
        // Division B stays without students, for the tests of an empty list and of a student moved
        // or added there.
        roll::addDivision(1, 1, QStringLiteral("B"));
        roll::addDivision(2, 1, QStringLiteral("A"));
        // Three students share a first name, so their order rests on the middle and last names. It
        // differs from the order of their admission numbers, which would otherwise hide a wrong
        // sort.
        roll::addStudent({QStringLiteral("1001"), QStringLiteral("Mary"), QStringLiteral("Ann"), QStringLiteral("Zulu")});
        roll::addStudent({QStringLiteral("1002"), QStringLiteral("Mary"), roll::null(), QStringLiteral("Brown")});
        roll::addStudent({QStringLiteral("1003"), QStringLiteral("Mary"), QStringLiteral("Beth"), QStringLiteral("Adams")});
        // Left the school, but still in the class for the year.
        roll::addStudent({QStringLiteral("1004"), QStringLiteral("Ade"), roll::null(), roll::null(), QStringLiteral("N")});
        // The four rows cover a real number (5 and 2), a stored 0 and, for 1003, a null.
        roll::placeStudent(QStringLiteral("1001"), 1, 1, QStringLiteral("A"), 5);
        roll::placeStudent(QStringLiteral("1002"), 1, 1, QStringLiteral("A"), 0);
        roll::placeStudent(QStringLiteral("1003"), 1, 1, QStringLiteral("A"));
        roll::placeStudent(QStringLiteral("1004"), 1, 1, QStringLiteral("A"), 2);
        // The same student in the same class and division of another year: an update that left out
        // the year would overwrite this 9.
        roll::placeStudent(QStringLiteral("1001"), 2, 1, QStringLiteral("A"), 9);

        roll::showMain(m_main, m_log);
        m_window = roll::openFromMenu<frmClassNo>(*m_main, QStringLiteral("mnuClasNo"), QStringLiteral("frmClassNo"));
        QVERIFY(m_window);
    }
    void cleanup() { roll::closeMain(m_main, m_log); }

    void opensOnTheSignedInYearWithNothingListed()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Class No"));
        QCOMPARE(m_window->cmbYear->currentText(), QStringLiteral("2025-2026"));
        // No class is chosen yet, and so there are no divisions to offer.
        QCOMPARE(m_window->cmbClass->currentIndex(), -1);
        QCOMPARE(m_window->cmbDivision->count(), 0);
        // An empty list still shows one row, whose three blank cells read as "||".
        QCOMPARE(testsupport::gridRows(m_window->MSHFAttendance), QStringList{QStringLiteral("||")});
        QCOMPARE(m_window->MSHFAttendance->horizontalHeaderItem(2)->text(), QStringLiteral("Name of Student"));
    }

    void listsInNameOrderAndNumbersThem()
    {
        // Choosing the class is enough: its first division, A, is taken and listed at once.
        roll::chooseEntry(m_window->cmbClass, QStringLiteral("I"));
        QCOMPARE(roll::comboTexts(m_window->cmbDivision), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        // Same first names go by middle name, a missing one first, then by last name.
        QCOMPARE(testsupport::gridRows(m_window->MSHFAttendance),
                 (QStringList{QStringLiteral("2|1004|Ade  "), QStringLiteral(" |1002|Mary  Brown  "),
                              QStringLiteral("5|1001|Mary  Ann  Zulu  "), QStringLiteral(" |1003|Mary  Beth  Adams  ")}));
        // The roll number column cannot be selected.
        QVERIFY(!(m_window->MSHFAttendance->item(0, 0)->flags() & Qt::ItemIsSelectable));

        // Process fills the grid from 1 in list order, and the database keeps its old numbers
        // until Update is confirmed.
        m_window->cmdProcess->click();
        QCOMPARE(testsupport::gridRows(m_window->MSHFAttendance).first(), QStringLiteral("1|1004|Ade  "));
        m_window->cmdUpdate->click();
        QCOMPARE(m_log->texts(), (QStringList{QStringLiteral("Data may exist. Are you sure you want to save ? "),
                                              QStringLiteral("Data Saved Successfully")}));
        QCOMPARE(m_log->messages().at(0).buttons, ui::MsgButtons::YesNo);
        QCOMPARE(m_log->messages().at(0).icon, ui::MsgIcon::Question);
        QCOMPARE(m_log->messages().at(1).icon, ui::MsgIcon::Information);
        for (const auto& message : m_log->messages())
            QCOMPARE(message.title, QStringLiteral("ROLL NUMBER"));
        // The list order was 1004, 1002, 1001, 1003, so they get 1, 2, 3 and 4; this text is
        // sorted by admission number instead.
        QCOMPARE(storedNumbers(1), QStringLiteral("1001=3 1002=2 1003=4 1004=1"));
        // The same student's row of another year keeps its number.
        QCOMPARE(storedNumbers(2), QStringLiteral("1001=9"));
    }

    void writesNothingUnlessConfirmed()
    {
        const QString before = storedNumbers(1);
        roll::chooseEntry(m_window->cmbClass, QStringLiteral("I"));
        m_window->cmdProcess->click();
        // Must be set before the click, because the question is asked and answered while the click
        // is being handled.
        m_log->answerNext(ui::MsgAnswer::No);
        m_window->cmdUpdate->click();
        QCOMPARE(m_log->messages().size(), 1);
        QCOMPARE(storedNumbers(1), before);
        // Closed without saving, the next opening shows the stored numbers again.
        m_window->cmdExit->click();
        // Runs the pending deletion of the closed window now, so that the registry no longer holds
        // it and the menu opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ui::WindowRegistry::instance().openInstance(QStringLiteral("frmClassNo")));
        m_window = roll::openFromMenu<frmClassNo>(*m_main, QStringLiteral("mnuClasNo"), QStringLiteral("frmClassNo"));
        QVERIFY(m_window);
        roll::chooseEntry(m_window->cmbClass, QStringLiteral("I"));
        // Process had put 3 in this row. The 5 shows that the new window read the database and
        // kept nothing of the unsaved list.
        QCOMPARE(testsupport::gridRows(m_window->MSHFAttendance).at(2), QStringLiteral("5|1001|Mary  Ann  Zulu  "));
    }

    // An empty division means that the class offers none, so the test skips that choice.
    void anEmptyListHasNothingToSave_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("division");
        QTest::newRow("division without students") << "I" << "B";
        QTest::newRow("class without divisions this year") << "II" << "";
    }
    void anEmptyListHasNothingToSave()
    {
        QFETCH(QString, className);
        QFETCH(QString, division);
        const QString before = storedNumbers(1);
        roll::chooseEntry(m_window->cmbClass, className);
        if (!division.isEmpty())
            roll::chooseEntry(m_window->cmbDivision, division);
        // The blank row the grid shows does not count as a student.
        QCOMPARE(m_window->studentRows(), 0);
        m_window->cmdProcess->click();
        // Process must leave the blank row alone; a number in it would make the list look filled.
        QCOMPARE(testsupport::gridRows(m_window->MSHFAttendance), QStringList{QStringLiteral("||")});
        m_window->cmdUpdate->click();
        // The refusal comes in place of the question, so it is the only message.
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("No Records to save. Please select appropriate data before saving")});
        QCOMPARE(m_log->messages().first().icon, ui::MsgIcon::Critical);
        QCOMPARE(storedNumbers(1), before);
    }

    void numbersTheRowUnderItsStoredNumber()
    {
        // Old data may hold a number with a trailing blank; the row is found as stored.
        roll::addStudent({QStringLiteral("1005 "), QStringLiteral("Tom")});
        // The only student of division B, and so number 1 after Process.
        roll::placeStudent(QStringLiteral("1005 "), 1, 1, QStringLiteral("B"));
        roll::chooseEntry(m_window->cmbClass, QStringLiteral("I"));
        roll::chooseEntry(m_window->cmbDivision, QStringLiteral("B"));
        m_window->cmdProcess->click();
        m_window->cmdUpdate->click();
        QCOMPARE(m_log->last(), QStringLiteral("Data Saved Successfully"));
        // Bound with its trailing blank, as the row is stored; the trimmed "1005" is a different
        // text.
        QCOMPARE(roll::value(QStringLiteral("SELECT nClassNo FROM StudentClass WHERE sadmnno = ? AND nYearID = 1"),
                             {QStringLiteral("1005 ")})
                     .toInt(),
                 1);
    }

    // A student moved to another division after the sheet was read keeps the
    // roll number he has there, and Save names him instead of saying all is saved.
    void passesOverAStudentMovedMeanwhile()
    {
        // Choosing the class reads the sheet, so this must come before the update below, which
        // then changes the row behind the window's back.
        roll::chooseEntry(m_window->cmbClass, QStringLiteral("I"));
        roll::exec(QStringLiteral("UPDATE StudentClass SET cdivisionid = 'B', nClassNo = 7 WHERE sadmnno = '1002'"
                                  " AND nYearID = 1"));
        m_window->cmdProcess->click();
        m_window->cmdUpdate->click();
        // The student is still in the sheet and is counted in the 4, but only 3 rows are written.
        QCOMPARE(m_log->texts(),
                 (QStringList{QStringLiteral("Data may exist. Are you sure you want to save ? "),
                              QStringLiteral("3 of 4 students numbered.\nNot numbered:\n"
                                             "Mary  Brown (1002): no longer in this class and division")}));
        QCOMPARE(m_log->messages().last().title, QStringLiteral("ROLL NUMBER"));
        // The gap is not closed: 1002 was second in the sheet, so 2 goes to nobody, 1001 still
        // gets 3 and 1003 still gets 4.
        QCOMPARE(storedNumbers(1), QStringLiteral("1001=3 1002=7 1003=4 1004=1"));
    }

    void aFailingSaveKeepsTheOldNumbers()
    {
        // 1003 is last in the list, so numbers written for the three before it would have to be
        // undone for the check at the end to hold.
        roll::refuseUpdates(QStringLiteral("StudentClass"), QStringLiteral("sadmnno"), QStringLiteral("1003"));
        const QString before = storedNumbers(1);
        roll::chooseEntry(m_window->cmbClass, QStringLiteral("I"));
        m_window->cmdProcess->click();
        m_window->cmdUpdate->click();
        // The question and the failure, with no message of success.
        QCOMPARE(m_log->messages().size(), 2);
        QVERIFY2(m_log->last().contains(QStringLiteral("the row is locked")), qPrintable(m_log->last()));
        QCOMPARE(m_log->messages().last().icon, ui::MsgIcon::Critical);
        QCOMPARE(m_log->messages().last().title, QStringLiteral("ROLL NUMBER"));
        QCOMPARE(storedNumbers(1), before);
    }

    // A division's numbers are written by the same statements whatever its
    // size; a student listed twice keeps the number listed last, and one
    // without a row of the year is passed over.
    void numbersOfAnyDivisionTakeTheSameStatements()
    {
        db::Database& database = modMain::gcnMain();
        students::StudentClass placements(database);
        // What the connection keeps of the schema is read at its first save.
        placements.setClassNumbers(1, 1, QStringLiteral("A"), {{QStringLiteral("1001"), 7}});
        // Counting starts after the warm-up call, so that reading the schema is not charged to the
        // first measured save.
        int before = database.statementsRun();
        // One student found and one not, as below: the look for who was not
        // found is taken by both.
        placements.setClassNumbers(1, 1, QStringLiteral("A"), {{QStringLiteral("1001"), 7}, {QStringLiteral("9999"), 1}});
        const int twoStudents = database.statementsRun() - before;
        // Only 1001 was named and found: the others in the division keep their numbers, and 9999
        // adds no row.
        QCOMPARE(storedNumbers(1), QStringLiteral("1001=7 1002=0 1003=null 1004=2"));
        // Read again, so that the query in storedNumbers() stays out of the second count.
        before = database.statementsRun();
        // Six entries for five students. 1002 comes twice, with 1 and then 6, and 9999 is in no
        // class.
        const students::ClassStepOutcome outcome = placements.setClassNumbers(1, 1, QStringLiteral("A"), {{QStringLiteral("1002"), 1},
                                       {QStringLiteral("1003"), 2},
                                       {QStringLiteral("1004"), 3},
                                       {QStringLiteral("1001"), 4},
                                       {QStringLiteral("1002"), 6},
                                       {QStringLiteral("9999"), 8}});
        // Two entries and six must cost the same, which rules out a statement per student.
        QCOMPARE(database.statementsRun() - before, twoStudents);
        // Each student found is reported once, in order of admission number and not in the order
        // given, even though 1002 was listed twice.
        QCOMPARE(outcome.done, (QStringList{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003"),
                                            QStringLiteral("1004")}));
        QCOMPARE(outcome.passedOver.size(), 1);
        QCOMPARE(outcome.passedOver.at(0).admnNo, QStringLiteral("9999"));
        // 1002 holds 6, its later entry, and not 1.
        QCOMPARE(storedNumbers(1), QStringLiteral("1001=4 1002=6 1003=2 1004=3"));
        QCOMPARE(storedNumbers(2), QStringLiteral("1001=9"));
    }

private:
    std::unique_ptr<shell::mdiORVIK> m_main;
    // Declared after m_main, so the log is also destroyed before the main window if cleanup() has
    // not already done it.
    std::unique_ptr<testsupport::MessageLog> m_log;
    // Owned by the main window. A test that closes and reopens the window must set this again,
    // since the old pointer is then dangling.
    frmClassNo* m_window = nullptr;
};

} // namespace tst_class_numbers

// The generated .moc has to come after the class, because it defines what Q_OBJECT declares there.
SCHOOL_TEST_MAIN(tst_class_numbers::ClassNumbersTest)
#include "tst_class_numbers.moc"
