/*
 * Drives the class-period and teacher-group windows through their widgets and checks both what the
 * grids show and what a save leaves in the database. Most tests build a window on a freshly reset
 * database, type or choose through the small helpers, click the save button and read the table
 * back as joined text rows. A message log shared by the tests tells a silent outcome from a
 * reported one. The last test leaves the windows out and calls the two save functions directly,
 * with a second save running against the first.
 */
#include "support/concurrent_work.h"
#include "timetable/class_period_window.h"
#include "timetable/class_periods.h"
#include "timetable/teacher_groups.h"
#include "timetable/subject_group_window.h"
#include "timetable_fixture.h"
#include "../staff/refused_inserts.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace tst_periods_and_groups {

using timetable::frmClassPeriod;
using timetable::frmSubjectGroup;
using namespace timetabletest;

namespace {

// Gives each row as one string, its columns joined by "|" in SELECT order, so a whole table
// compares with a literal list. NULL and empty text both come out as nothing between the bars, and
// no rows gives an empty list.
QStringList rowsOf(const QString& sql)
{
    QSqlQuery rows = modMain::gcnMain().exec(sql);
    QStringList found;
    while (rows.next()) {
        QStringList values;
        for (int i = 0; i < rows.record().count(); ++i)
            values << rows.value(i).toString();
        found << values.join(QLatin1Char('|'));
    }
    return found;
}

// The click handler is called directly and gets no position, so the current cell must be set
// first. The text stays in the edit box afterwards, as no key is pressed to leave it. A failed
// QVERIFY here records the failure but returns only from this helper, so the calling test runs on.
void typeInto(frmClassPeriod& window, int row, int column, const QString& text)
{
    window.flxPeriods->setCurrentCell(row, column);
    window.flxPeriods_Click();
    QVERIFY(window.txtCell->isVisible());
    // The box may open with the cell's present text, and keyClicks would add to it.
    window.txtCell->clear();
    QTest::keyClicks(window.txtCell, text);
}

// Qt emits activated() only when a user picks an entry, not on setCurrentIndex, so it is emitted
// by hand. A text not in the list gives index -1, which clears the choice instead of failing here.
void choose(QComboBox* combo, const QString& text)
{
    combo->setCurrentIndex(combo->findText(text));
    emit combo->activated(combo->currentIndex());
}

} // namespace

class PeriodsAndGroupsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row, so message counts start from
    // zero and no rows carry over.
    void init()
    {
        testsupport::resetDatabase();
        m_log = std::make_unique<testsupport::MessageLog>();
    }
    void cleanup() { m_log.reset(); }

    // An empty table shows fifteen numbered periods; typing enables "&Save",
    // which stores all fifteen, texts as typed, times in the second column.
    void savesPeriods()
    {
        frmClassPeriod window;
        window.show();
        // Row 0 holds the headings, so fifteen periods make 16 rows and a row's index is its
        // period number.
        QCOMPARE(window.flxPeriods->rowCount(), 16);
        QCOMPARE(window.flxPeriods->item(0, 2)->text(), QStringLiteral("Start-End Time"));
        QCOMPARE(window.flxPeriods->item(15, 0)->text(), QStringLiteral("15"));
        QVERIFY(!window.cmdSave->isEnabled());
        // Column 0 holds the period number, where the edit box must not open.
        window.flxPeriods->setCurrentCell(3, 0);
        window.flxPeriods_Click();
        QVERIFY(!window.txtCell->isVisible());
        typeInto(window, 3, 1, QStringLiteral("BREAK"));
        typeInto(window, 3, 2, QStringLiteral("10:30-10:45"));
        // Typed last and not left before the save, so the "1" expected below also shows that text
        // still in the box is stored.
        typeInto(window, 1, 1, QStringLiteral("1"));
        QVERIFY(window.cmdSave->isEnabled());
        window.cmdSave->click();
        QVERIFY(!window.cmdSave->isEnabled());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ClassPeriod")), 15);
        // The time is selected before the description, the reverse of the grid's columns: period 3
        // reads "3|10:30-10:45|BREAK". Period 2, never typed in, is stored with both texts empty.
        QCOMPARE(rowsOf(QStringLiteral("SELECT nPeriod, Fromto, vPrdDesc FROM ClassPeriod WHERE nPeriod <= 3 ORDER BY nPeriod")),
                 (QStringList{"1||1", "2||", "3|10:30-10:45|BREAK"}));
        frmClassPeriod reopened;
        QCOMPARE(reopened.flxPeriods->item(3, 1)->text(), QStringLiteral("BREAK"));
        QCOMPARE(reopened.flxPeriods->item(3, 2)->text(), QStringLiteral("10:30-10:45"));
    }

    // Enter and Tab take the box from a description to its time and on to the
    // next period's description, Shift+Tab back; past the last time, to "&Save".
    void enterAndTabMoveThroughTheGrid()
    {
        frmClassPeriod window;
        // A widget has keyboard focus only in an active window, so the hasFocus() checks need more
        // than show().
        QVERIFY(testsupport::showActive(&window));
        const QTableWidget* grid = window.flxPeriods;
        // visualRect() answers in viewport coordinates, which is why the click goes to the
        // viewport and not to the table.
        const QPoint first = grid->visualRect(grid->model()->index(1, 1)).center();
        QTest::mouseClick(window.flxPeriods->viewport(), Qt::LeftButton, {}, first);
        QVERIFY(window.txtCell->hasFocus());
        QTest::keyClicks(window.txtCell, QStringLiteral("ASSEMBLY"));
        QTest::keyClick(window.txtCell, Qt::Key_Return);
        QTest::keyClicks(window.txtCell, QStringLiteral("08:00-08:20"));
        QTest::keyClick(window.txtCell, Qt::Key_Tab);
        QTest::keyClicks(window.txtCell, QStringLiteral("MATHS"));
        QTest::keyClick(window.txtCell, Qt::Key_Enter);
        // Qt reports Shift+Tab as Key_Backtab. Enter had moved the box to row 2, column 2, so two
        // steps back pass row 2, column 1 and end on row 1, column 2, the time typed earlier.
        QTest::keyClick(window.txtCell, Qt::Key_Backtab);
        QTest::keyClick(window.txtCell, Qt::Key_Backtab);
        QCOMPARE(window.txtCell->text(), QStringLiteral("08:00-08:20"));
        QVERIFY(window.txtCell->hasFocus());
        QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("ASSEMBLY"));
        QCOMPARE(grid->item(1, 2)->text(), QStringLiteral("08:00-08:20"));
        QCOMPARE(grid->item(2, 1)->text(), QStringLiteral("MATHS"));
        QCOMPARE(grid->item(2, 2)->text(), QString());

        window.flxPeriods->setCurrentCell(15, 2);
        window.flxPeriods_Click();
        QTest::keyClick(window.txtCell, Qt::Key_Tab);
        QVERIFY(!window.txtCell->isVisible());
        // A disabled button cannot hold focus, so this relies on the typing above having enabled
        // it.
        QVERIFY(window.cmdSave->hasFocus());
    }

    // A refused insert leaves the stored periods as they were.
    void failedPeriodSaveKeepsTable()
    {
        addPeriods();
        const QStringList before = rowsOf(QStringLiteral("SELECT * FROM ClassPeriod ORDER BY nPeriod"));
        // Only the last period is refused, so rows accepted before it must be undone too for the
        // table to match the earlier copy.
        stafftest::refuseInserts(QStringLiteral("ClassPeriod"), QStringLiteral("NEW.nPeriod = 15"));
        frmClassPeriod window;
        window.show();
        typeInto(window, 2, 1, QStringLiteral("X"));
        window.cmdSave->click();
        QCOMPARE(m_log->texts().size(), 1);
        QVERIFY(window.cmdSave->isEnabled());
        QCOMPARE(rowsOf(QStringLiteral("SELECT * FROM ClassPeriod ORDER BY nPeriod")), before);
    }

    // Teacher groups: every stored entry is shown, one naming a teacher no
    // longer there in italics, by the words that name him, and saved again as
    // it stands until it is taken out; "V" checks the choices and adds a row;
    // a double click removes one (never the headings); "&Save" stores the
    // grid in order.
    void keepsTeacherGroups()
    {
        addSchool();
        // Code 101 belongs to a teacher of the fixture, while 999 names nobody, which gives one
        // ordinary row and one in italics.
        exec(QStringLiteral("INSERT INTO TeacherGroup (nClassID, nSubjectID, tEmpID, nGroupNo) VALUES "
                            "(10, 1, '101', 2), (10, 1, '999', 3)"));
        frmSubjectGroup window;
        window.show();
        QCOMPARE(window.flxSub->rowCount(), 3);
        QCOMPARE(window.flxSub->item(1, 5)->text(), QStringLiteral("MRJohnSmith"));
        QVERIFY(!window.flxSub->item(1, 5)->font().italic());
        QCOMPARE(window.flxSub->item(2, 1)->text(), QStringLiteral("ONE"));
        QCOMPARE(window.flxSub->item(2, 5)->text(), QStringLiteral("member of staff 999 - no longer exists"));
        QCOMPARE(window.flxSub->item(2, 6)->text(), QStringLiteral("3"));
        QVERIFY(window.flxSub->item(2, 5)->font().italic());
        QCOMPARE(window.cmbGroup->count(), 10);

        // The class comes first because the subjects offered depend on it.
        choose(window.cmbClass, QStringLiteral("ONE"));
        QCOMPARE(window.cmbSubject->count(), 3);
        window.cmdDown->click(); // no teacher: nothing, no message
        QCOMPARE(m_log->texts().size(), 0);
        choose(window.cmbSubject, QStringLiteral("ENGLISH"));
        choose(window.cmbTeacher, QStringLiteral("MRSMaryJones"));
        window.cmdDown->click();
        QCOMPARE(m_log->last(), QStringLiteral("Select Group No from List"));
        choose(window.cmbGroup, QStringLiteral("4"));
        // Set without activated(), which leaves a group chosen but no class, so the next click
        // must name the class as missing.
        window.cmbClass->setCurrentIndex(-1);
        window.cmdDown->click();
        QCOMPARE(m_log->last(), QStringLiteral("Select Class from List"));
        choose(window.cmbClass, QStringLiteral("ONE"));
        choose(window.cmbSubject, QStringLiteral("ENGLISH"));
        choose(window.cmbTeacher, QStringLiteral("MRSMaryJones"));
        window.cmdDown->click();
        QCOMPARE(window.flxSub->rowCount(), 4);
        // Adding a row clears the class but keeps the group. The later entry for class TWO relies
        // on this, as it chooses no group.
        QCOMPARE(window.cmbClass->currentIndex(), -1);
        QCOMPARE(window.cmbGroup->currentText(), QStringLiteral("4"));

        window.flxSub->setCurrentCell(0, 1);
        window.flxSub_DblClick();
        QCOMPARE(window.flxSub->rowCount(), 4);
        // The two "Select ..." messages are still in the log and would hide whether the save was
        // silent.
        m_log->clear();
        window.cmdSave->click();
        QCOMPARE(m_log->texts(), QStringList());
        // There is no ORDER BY, so the list also checks that the rows come back in grid order.
        QCOMPARE(rowsOf(QStringLiteral("SELECT nClassID, nSubjectID, tEmpID, nGroupNo FROM TeacherGroup")),
                 (QStringList{"10|1|101|2", "10|1|999|3", "10|2|102|4"}));
        // Row 1 is teacher 101's entry. Once it is gone, 999 moves up into row 1.
        window.flxSub->setCurrentCell(1, 1);
        window.flxSub_DblClick();
        window.cmdSave->click();
        QCOMPARE(rowsOf(QStringLiteral("SELECT nClassID, nSubjectID, tEmpID, nGroupNo FROM TeacherGroup")),
                 (QStringList{"10|1|999|3", "10|2|102|4"}));
        // Taken out, the row naming the teacher no longer there goes with the save.
        QCOMPARE(window.flxSub->item(1, 4)->text(), QStringLiteral("999"));
        window.flxSub->setCurrentCell(1, 1);
        window.flxSub_DblClick();
        window.cmdSave->click();
        QCOMPARE(m_log->texts(), QStringList());
        QCOMPARE(rowsOf(QStringLiteral("SELECT nClassID, nSubjectID, tEmpID, nGroupNo FROM TeacherGroup")),
                 (QStringList{"10|2|102|4"}));

        // A refused insert leaves the stored groups whole.
        choose(window.cmbClass, QStringLiteral("TWO"));
        choose(window.cmbSubject, QStringLiteral("MATHEMATICS"));
        choose(window.cmbTeacher, QStringLiteral("MRPeterOtieno"));
        window.cmdDown->click();
        QCOMPARE(window.flxSub->rowCount(), 3);
        // Refuses the new row of class 20 only. The row of class 10 stands before it in the grid
        // and must still be stored exactly once afterwards.
        stafftest::refuseInserts(QStringLiteral("TeacherGroup"), QStringLiteral("NEW.nClassID = 20"));
        m_log->clear();
        window.cmdSave->click();
        QCOMPARE(m_log->texts().size(), 1);
        QCOMPARE(rowsOf(QStringLiteral("SELECT nClassID, nSubjectID, tEmpID, nGroupNo FROM TeacherGroup")),
                 (QStringList{"10|2|102|4"}));
    }

    // Two workstations saving the periods, or the teacher groups, at once
    // both succeed: the rows of the one that saved last stand, each once.
    void twoWorkstationsSavingAtOnce_data()
    {
        QTest::addColumn<bool>("groups");
        QTest::newRow("periods") << false;
        QTest::newRow("teacher groups") << true;
    }
    void twoWorkstationsSavingAtOnce()
    {
        QFETCH(bool, groups);
        // Replaces the database that init() prepared, so the class and subject are inserted after
        // it.
        testsupport::resetSharedDatabase();
        // The class and subject the teacher groups name.
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (10, 'X')"));
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname) VALUES (1, 'MATHS')"));
        // The tag marks whose save a row came from: it is stored as the teacher code of a group
        // entry, or as the time of both periods.
        const auto save = [groups](db::Database& database, const QString& tag) {
            if (groups)
                timetable::saveTeacherGroups(database, {{10, QString(), 1, QString(), tag, QString(), 2}});
            else
                timetable::saveClassPeriods(database, {{1, tag, QString()}, {2, tag, QString()}});
        };
        // Gives both competing saves existing rows to replace.
        save(modMain::gcnMain(), QStringLiteral("FIRST"));
        {
            // The block ends the other save before the table is read. An empty string from
            // finish() is taken as that save having succeeded.
            testsupport::HeldTransaction other([&] { save(modMain::gcnMain(), QStringLiteral("THEIRS")); }, 300);
            save(modMain::gcnMain(), QStringLiteral("MINE"));
            QCOMPARE(other.finish(), QString());
        }
        // Rows left by the other save would show up as extras: two group entries instead of one,
        // or four periods instead of two.
        if (groups)
            QCOMPARE(rowsOf(QStringLiteral("SELECT tEmpID FROM TeacherGroup")), QStringList{QStringLiteral("MINE")});
        else
            QCOMPARE(rowsOf(QStringLiteral("SELECT Fromto FROM ClassPeriod ORDER BY nPeriod")),
                     (QStringList{QStringLiteral("MINE"), QStringLiteral("MINE")}));
    }

private:
    // Set only between init() and cleanup().
    std::unique_ptr<testsupport::MessageLog> m_log;
};

} // namespace tst_periods_and_groups

// The class is declared in a source file, so the .moc included after this must supply the Q_OBJECT
// code through which Qt Test finds the slots.
SCHOOL_TEST_MAIN(tst_periods_and_groups::PeriodsAndGroupsTest)
#include "tst_periods_and_groups.moc"
