#include "timetable/older_generation.h"
#include "timetable/timetable_store.h"
#include "timetable/timetable_window.h"
#include "old_timetable_fixture.h"
#include "timetable_fixture.h"
#include "support/passing_lock.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace tst_timetable_arrange {

using timetable::frmTimeTableold;
using namespace timetabletest;

} // namespace tst_timetable_arrange
Q_DECLARE_METATYPE(ui::MsgAnswer)
namespace tst_timetable_arrange {

namespace {

QString text(const frmTimeTableold& window, int row, int column)
{
    const QTableWidgetItem* item = window.flxTimeTable->item(row, column);
    return item ? item->text() : QString();
}

void put(frmTimeTableold& window, int row, int column, const QString& value, const QStringList& codes = {})
{
    auto* item = new QTableWidgetItem(value);
    item->setData(frmTimeTableold::kTeacherCodesRole, codes);
    window.flxTimeTable->setItem(row, column, item);
}

} // namespace

// Rows of class ONE: division A Monday to Friday in rows 2 to 6, division B
// in rows 8 to 12; teaching columns 4-6, 8-10 and 12-13 (breaks in 7 and 11).
class TimetableArrangeTest : public QObject, OldTimetableFixture {
    Q_OBJECT
private slots:
    void init()
    {
        openOnFreshSchool();
        m_window->cmbClass->setCurrentIndex(m_window->cmbClass->findText(QStringLiteral("ONE")));
        m_window->Command2->click();
    }
    void cleanup() { closeWindow(); }

    void teachingColumns()
    {
        QCOMPARE(m_window->teachingColumns(10), (QVector<int>{4, 5, 6, 8, 9, 10, 12, 13}));
    }

    // The class teacher's subject comes into the first period of the next day
    // that does not start with it, taken from later in the week whole.
    void firstPeriodOfClassTeacher()
    {
        exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID, assign1st) VALUES (?, 10, 'A', '102', 'Y')"),
             {kYear});
        frmTimeTableold& window = *m_window;
        put(window, 2, 4, QStringLiteral("MAT - JSM"), {"101"});
        put(window, 4, 8, QStringLiteral("ENG - MJO"), {"102"});
        put(window, 3, 4, QStringLiteral("SCI/"));
        window.SetFlexFirstPeriod(10);
        QCOMPARE(text(window, 2, 4), QStringLiteral("ENG - MJO"));
        QCOMPARE(window.flxTimeTable->item(2, 4)->data(frmTimeTableold::kTeacherCodesRole).toStringList(), QStringList{"102"});
        QCOMPARE(text(window, 4, 8), QStringLiteral("MAT - JSM"));
        QCOMPARE(text(window, 3, 4), QStringLiteral("SCI/"));
        QCOMPARE(m_log->texts().size(), 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM TempSelect WHERE sshortname = 'ENG' AND cDivisionID = 'A' "
                                                   "AND nsubjectid = 2 AND hoursperweek = 5")),
                 5);
    }

    // A double-period subject alone in the last period gives way to a
    // single; a lone period gets its later period beside it.
    void pairsDoubles()
    {
        frmTimeTableold& window = *m_window;
        put(window, 2, 4, QStringLiteral("MAT - JSM"));
        put(window, 2, 5, QStringLiteral("ENG - MJO"));
        put(window, 3, 4, QStringLiteral("MAT - JSM"));
        put(window, 3, 5, QStringLiteral("ENG - MJO"));
        put(window, 4, 12, QStringLiteral("ENG - MJO"));
        put(window, 4, 13, QStringLiteral("MAT - JSM"));
        window.SwappForDouble(10);
        QCOMPARE(text(window, 4, 12), QStringLiteral("MAT - JSM"));
        QCOMPARE(text(window, 4, 13), QStringLiteral("ENG - MJO"));
        QCOMPARE(text(window, 2, 5), QStringLiteral("MAT - JSM"));
        QCOMPARE(text(window, 3, 4), QStringLiteral("ENG - MJO"));
        QCOMPARE(text(window, 3, 5), QStringLiteral("ENG - MJO"));
        QCOMPARE(m_log->texts().size(), 0);
    }

    // The two divisions of ONE follow two groups, one taking MAT in doubles,
    // the other without: the same lone MAT periods are paired in the first
    // division's week only; the other's stays as it was.
    void pairsDoublesOfEachDivisionsGroup_data()
    {
        QTest::addColumn<QString>("withDoubles");
        QTest::addColumn<QString>("without");
        QTest::newRow("B's group without doubles") << QStringLiteral("A") << QStringLiteral("B");
        QTest::newRow("A's group without doubles") << QStringLiteral("B") << QStringLiteral("A");
    }
    void pairsDoublesOfEachDivisionsGroup()
    {
        QFETCH(QString, withDoubles);
        QFETCH(QString, without);
        // Group 1 takes ONE's subjects of group 0, MAT in doubles only where A does not.
        exec(QStringLiteral("UPDATE ClassDivision SET ngroupid = 1 WHERE classid = 10 AND divisionid = 'B'"));
        exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek, doubleperiods, doublenos) "
                            "SELECT nyearid, nclassid, 1, nsubjectid, hoursperweek, doubleperiods, doublenos FROM ClassSubjects "
                            "WHERE nclassid = 10"));
        exec(QStringLiteral("UPDATE ClassSubjects SET doubleperiods = 0, doublenos = 0 WHERE nclassid = 10 AND nsubjectid = 1 "
                            "AND ngroupid = ?"),
             {without == QLatin1String("A") ? 0 : 1});
        frmTimeTableold& window = *m_window;
        // Monday and Tuesday of each division: a lone MAT, then ENG.
        const auto firstRow = [](const QString& division) { return division == QLatin1String("A") ? 2 : 8; };
        for (const QString& division : {withDoubles, without})
            for (const int row : {firstRow(division), firstRow(division) + 1}) {
                put(window, row, 4, QStringLiteral("MAT - JSM"));
                put(window, row, 5, QStringLiteral("ENG - MJO"));
            }
        window.SwappForDouble(10);
        const int paired = firstRow(withDoubles);
        QCOMPARE(text(window, paired, 5), QStringLiteral("MAT - JSM"));
        QCOMPARE(text(window, paired + 1, 4), QStringLiteral("ENG - MJO"));
        const int kept = firstRow(without);
        for (const int row : {kept, kept + 1}) {
            QVERIFY2(text(window, row, 4) == QLatin1String("MAT - JSM") && text(window, row, 5) == QLatin1String("ENG - MJO"),
                     qPrintable(QStringLiteral("%1 given MAT's doubles: %2 | %3 on row %4")
                                    .arg(without, text(window, row, 4), text(window, row, 5))
                                    .arg(row)));
        }
        QCOMPARE(m_log->texts().size(), 0);
    }

    // A double split by a break: its second period comes in front of the first.
    void repairsDoublesSplitByBreak()
    {
        frmTimeTableold& window = *m_window;
        put(window, 2, 5, QStringLiteral("ENG - MJO"));
        put(window, 2, 6, QStringLiteral("MAT - JSM"));
        put(window, 2, 8, QStringLiteral("MAT - JSM"));
        put(window, 3, 5, QStringLiteral("ENG - MJO"));
        put(window, 3, 6, QStringLiteral("ENG - MJO"));
        put(window, 3, 8, QStringLiteral("ENG - MJO"));
        window.SwapForBreak();
        QCOMPARE(text(window, 2, 5), QStringLiteral("MAT - JSM"));
        QCOMPARE(text(window, 2, 6), QStringLiteral("MAT - JSM"));
        QCOMPARE(text(window, 2, 8), QStringLiteral("ENG - MJO"));
        QCOMPARE(text(window, 3, 8), QStringLiteral("ENG - MJO")); // ENG is no double-period subject
        QCOMPARE(text(window, 2, 7), QStringLiteral("B"));
    }

    // "Set &Teachers": a lesson without a teacher takes a free teacher of its
    // subject in the division; a teacher busy in that period elsewhere is
    // not offered; of three the first below its weekly maximum.
    void assignsTeachers()
    {
        frmTimeTableold& window = *m_window;
        addTeacherSubject(10, QStringLiteral("A"), 1, QStringLiteral("103"));
        put(window, 2, 4, QStringLiteral("MAT/"));
        put(window, 8, 4, QStringLiteral("MAT/"));
        put(window, 8, 5, QStringLiteral("ENG - MJO"), {"102"});
        window.setTeacherToFlex(10);
        QCOMPARE(text(window, 2, 4), QStringLiteral("MAT/JSM"));
        QCOMPARE(window.flxTimeTable->item(2, 4)->data(frmTimeTableold::kTeacherCodesRole).toStringList(), QStringList{"101"});
        QCOMPARE(text(window, 8, 4), QStringLiteral("MAT/")); // JSM is busy on Monday's first period
        QCOMPARE(window.GetEmpID(4, QStringLiteral("MON"), 8), QStringList{"101"});
        QCOMPARE(window.CheckCount(12, 13, QStringLiteral("MAT")), 2);

        addTeacherSubject(10, QStringLiteral("A"), 1, QStringLiteral("102"));
        exec(QStringLiteral("UPDATE TeacherSubjects SET nmax = 0 WHERE tempid = '101'"));
        put(window, 3, 6, QStringLiteral("MAT/"));
        window.setTeacherToFlex(10);
        QCOMPARE(text(window, 3, 6), QStringLiteral("MAT/MJO"));
        put(window, 4, 6, QStringLiteral("MAT/"));
        window.SetTeachers(10);
        QCOMPARE(text(window, 4, 6), QStringLiteral("MAT/JSM"));
    }

    // A six-day class has its Saturday lessons given teachers as well.
    void assignsSaturdayTeachers()
    {
        frmTimeTableold& window = *m_window;
        window.cmbClass->setCurrentIndex(window.cmbClass->findText(QStringLiteral("TWO")));
        window.Command2->click();
        QCOMPARE(text(window, 7, 3), QStringLiteral("SAT"));
        put(window, 7, 4, QStringLiteral("MAT/"));
        put(window, 6, 4, QStringLiteral("ENG/"));
        window.setTeacherToFlex(20);
        QCOMPARE(text(window, 7, 4), QStringLiteral("MAT/POT"));
        QCOMPARE(text(window, 6, 4), QStringLiteral("ENG/MJO"));
    }

    // The steps that move lessons or give them teachers keep clear of the
    // stored week of a class not in the grid: JSM teaches TWO A on Monday's
    // second period, so neither a double repaired across a break nor a
    // teacher given to a lesson puts him there in ONE too.
    void stepsKeepClearOfStoredWeeks()
    {
        timetable::saveTimetables(modMain::gcnMain(), {20},
                                  {timetable::StoredDayRow{2, 20, QStringLiteral("A"), QStringLiteral("MON"),
                                                           {timetable::StoredEntry{5, QStringLiteral("MAT"), QStringLiteral("JSM"), QStringLiteral("101")}}}}, keepEveryClash);
        frmTimeTableold& window = *m_window;
        put(window, 2, 5, QStringLiteral("ENG - MJO"), {"102"});
        put(window, 2, 6, QStringLiteral("MAT - JSM"), {"101"});
        put(window, 2, 8, QStringLiteral("MAT - JSM"), {"101"});
        window.SwapForBreak();
        QCOMPARE(text(window, 2, 5), QStringLiteral("ENG - MJO"));
        QCOMPARE(text(window, 2, 8), QStringLiteral("MAT - JSM"));

        put(window, 8, 5, QStringLiteral("MAT/"));
        put(window, 3, 5, QStringLiteral("MAT/"));
        window.setTeacherToFlex(10);
        QCOMPARE(text(window, 8, 5), QStringLiteral("MAT/"));
        QCOMPARE(text(window, 3, 5), QStringLiteral("MAT/JSM")); // Tuesday is free in TWO's week
        QVERIFY(window.gridClashes().isEmpty());
    }

    // The break columns of the settings are narrowed and coloured.
    void marksSettingsBreaks()
    {
        exec(QStringLiteral("UPDATE SysParams SET SysValue = CASE WHEN SysKey = 'break1' THEN '6' ELSE '0' END "
                            "WHERE SysKey IN ('break1', 'break2', 'break3')"));
        frmTimeTableold& window = *m_window;
        window.SetBRK();
        QCOMPARE(window.flxTimeTable->columnWidth(6), 10);
        QCOMPARE(text(window, 0, 6), QStringLiteral("0"));
        QCOMPARE(window.flxTimeTable->item(5, 6)->background().color(), QColor(255, 255, 0));
        window.flxTimeTable->setCurrentCell(2, 13);
        window.mnuBreak_Click();
        QCOMPARE(m_log->last(), QStringLiteral("Invalid Entry"));
        window.flxTimeTable->setCurrentCell(2, 6);
        m_log->answerNext(ui::MsgAnswer::Yes);
        window.mnuDelBreak_Click();
        QCOMPARE(window.flxTimeTable->columnWidth(6), 0);
    }

    // An activity after the class's last break changes places with a single
    // lesson before it; a right-clicked subject goes into another cell of the
    // week, which then gets a teacher.
    void swapsActivitiesAndClickedSubjects()
    {
        exec(QStringLiteral("INSERT INTO ClassBreaks (nclassid, breakafter) VALUES (10, 3)"));
        exec(QStringLiteral("UPDATE Subjects SET activity = 1 WHERE nsubjectid = 4"));
        frmTimeTableold& window = *m_window;
        put(window, 2, 4, QStringLiteral("MAT - JSM"));
        put(window, 2, 5, QStringLiteral("ENG - MJO"), {"102"});
        put(window, 2, 6, QStringLiteral("SCI/"));
        put(window, 2, 9, QStringLiteral("ART/"));
        window.SwapActivity(10);
        QCOMPARE(text(window, 2, 5), QStringLiteral("ART/"));
        QCOMPARE(text(window, 2, 9), QStringLiteral("ENG - MJO"));
        QCOMPARE(text(window, 2, 4), QStringLiteral("MAT - JSM"));

        put(window, 3, 5, QStringLiteral("MAT - JSM"));
        window.flxTimeTable->setCurrentCell(2, 9);
        window.msClickedSubject = QStringLiteral("ENG");
        window.Swapp(QStringLiteral("MAT"));
        QCOMPARE(text(window, 2, 4), QStringLiteral("ENG/MJO"));
        QCOMPARE(text(window, 3, 5), QStringLiteral("MAT - JSM"));
    }

    // Teacher groups, the sub-subject list and its teachers, the alternative
    // generator's slots.
    void groupsSubSubjectsAndSlots()
    {
        exec(QStringLiteral("INSERT INTO TeacherGroup (nClassID, nSubjectID, tEmpID, nGroupNo) VALUES "
                            "(10, 1, '101', 1), (10, 2, '102', 1), (20, 1, '103', 1)"));
        exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID, assign1st) VALUES (?, 10, 'A', '102', 'Y')"),
             {kYear});
        frmTimeTableold& window = *m_window;
        put(window, 2, 4, QStringLiteral("MAT - JSM"));
        put(window, 3, 4, QStringLiteral("SCI/"));
        window.SetGroup(10);
        QCOMPARE(text(window, 2, 4), QStringLiteral("MAT/JSM") + timetable::kEntrySeparator + QStringLiteral("ENG/MJO"));
        QCOMPARE(text(window, 3, 4), QStringLiteral("SCI/"));

        QCOMPARE(window.lstSubjects->count(), 2);
        QCOMPARE(window.lstSubjects->item(0)->text(), QStringLiteral("PHY"));
        window.SetSubSubjectTeachers();
        QCOMPARE(text(window, 2, 4), QStringLiteral("PHY/POT"));
        QCOMPARE(text(window, 6, 4), QStringLiteral("PHY/POT"));
        QCOMPARE(text(window, 8, 4), QStringLiteral("CHE/JSM"));
        QCOMPARE(text(window, 7, 4), QString());

        QVERIFY(window.Command3->isHidden());
        window.BuildTimeTableAlternative();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM TempSubjects WHERE nclassid = 10")), 2 * 5 * 8);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM TempSubjects WHERE ncol = 4 AND tempid = '102'")), 10);
        QCOMPARE(m_log->texts().size(), 0);
    }

    // The earlier filler numbers its slots in day and period order; the
    // earlier filling writes them from each day's first period.
    void olderFilling()
    {
        frmTimeTableold& window = *m_window;
        QCOMPARE(timetable::InsertTempSubjectsTeachersOld(modMain::gcnMain(), kYear, 10, 5, window.teachingColumns(10)), 38);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM TempSubjects WHERE id = 1 AND nrow = 1 AND ncol = 4 "
                                                   "AND sshortname = 'MAT' AND divisionid = 'A'")),
                 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM TempSubjects WHERE sshortname = 'PHY' AND ncol = 8 "
                                                   "AND nrow = 2")),
                 2);
        window.SettoFlexOLD(10);
        QCOMPARE(text(window, 2, 4), QStringLiteral("MAT/"));
        QCOMPARE(text(window, 4, 4), QStringLiteral("ENG/"));
        QCOMPARE(text(window, 6, 4), QStringLiteral("CHE/"));
        QCOMPARE(text(window, 2, 8), QStringLiteral("MAT/"));
        QCOMPARE(text(window, 2, 7), QStringLiteral("B"));
        QCOMPARE(m_log->texts().size(), 0);
    }

    void slotsNumberedFromOneAfterAPassingLock_data()
    {
        QTest::addColumn<bool>("older");
        QTest::addColumn<int>("slotTotal");
        QTest::newRow("alternative slots") << false << 2 * 5 * 8;
        QTest::newRow("older filler") << true << 38;
    }

    // Another workstation's lock met once as the slots are kept: the filling
    // runs again and numbers the slots from one, as many as without the lock.
    void slotsNumberedFromOneAfterAPassingLock()
    {
        QFETCH(bool, older);
        QFETCH(int, slotTotal);
        frmTimeTableold& window = *m_window;
        int written = 0;
        QVERIFY(testsupport::savedAgainAfterAPassingLock([&] {
            if (older)
                written = timetable::InsertTempSubjectsTeachersOld(modMain::gcnMain(), kYear, 10, 5, window.teachingColumns(10));
            else
                window.BuildTimeTableAlternative();
        }));
        if (older)
            QCOMPARE(written, slotTotal);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM TempSubjects WHERE nclassid = 10")), slotTotal);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT min(id) FROM TempSubjects WHERE nclassid = 10")), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT max(id) FROM TempSubjects WHERE nclassid = 10")), slotTotal);
        QCOMPARE(m_log->texts().size(), 0);
    }

    // The texts of the filled period cells of a five-row block, in row then
    // column order; odd columns, and rows and columns past the block, left out.
    void cellList_data()
    {
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no filled cell") << 13 << 25 << QStringLiteral("0");
        QTest::newRow("two cells") << 2 << 25 << QStringLiteral("0,5,7");
        QTest::newRow("block from the second row") << 3 << 25 << QStringLiteral("0,7,9,24");
        QTest::newRow("block past the last row") << 14 << 25 << QString();
        QTest::newRow("grid of 24 columns") << 2 << 24 << QString();
    }
    void cellList()
    {
        QFETCH(int, firstRow);
        QFETCH(int, columns);
        QFETCH(QString, expected);
        frmTimeTableold& window = *m_window;
        window.flxTimeTable->clearContents();
        window.flxTimeTable->setRowCount(18);
        window.flxTimeTable->setColumnCount(columns);
        put(window, 2, 6, QStringLiteral("5"));
        put(window, 2, 5, QStringLiteral("odd"));
        put(window, 4, 8, QStringLiteral("7"));
        put(window, 4, 3, QStringLiteral("day"));
        if (columns > 24)
            put(window, 7, 24, QStringLiteral("24"));
        put(window, 7, 10, QStringLiteral("9"));
        put(window, 8, 4, QStringLiteral("past the block"));
        QCOMPARE(window.GetCellList(firstRow), expected);
        if (expected.isEmpty()) {
            QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Subscript out of range")});
            QCOMPARE(m_log->messages().first().title, QStringLiteral("TIMETABLE"));
            QCOMPARE(m_log->messages().first().icon, ui::MsgIcon::Critical);
        } else {
            QCOMPARE(m_log->texts().size(), 0);
        }
    }

    void answers_data()
    {
        QTest::addColumn<ui::MsgAnswer>("answer");
        QTest::newRow("kept") << ui::MsgAnswer::Yes;
        QTest::newRow("not kept") << ui::MsgAnswer::No;
    }

    // A cut lesson assigned where its teacher already teaches another
    // division: the window names it and asks; No leaves the cell empty and
    // the cut waiting.
    void cutAndAssign_data() { answers_data(); }
    void cutAndAssign()
    {
        QFETCH(ui::MsgAnswer, answer);
        frmTimeTableold& window = *m_window;
        put(window, 2, 4, QStringLiteral("MAT - JSM"), {"101"});
        put(window, 8, 5, QStringLiteral("MAT - JSM"), {"101"});
        window.flxTimeTable->setCurrentCell(8, 5);
        window.mnuSTcopy_Click();
        window.flxTimeTable->setCurrentCell(8, 4);
        m_log->answerNext(answer);
        window.mnuSTassgn_Click();
        QCOMPARE(m_log->texts(), QStringList{"Teacher JSM already teaches ONE A on Monday period 1.\nKeep this lesson here?"});
        const bool kept = answer == ui::MsgAnswer::Yes;
        QCOMPARE(text(window, 8, 4), kept ? QStringLiteral("MAT - JSM") : QString());
        QCOMPARE(timetable::CountCutNoofTimes, !kept);
        // Elsewhere the cut goes in without a question.
        m_log->clear();
        window.flxTimeTable->setCurrentCell(9, 4);
        window.mnuSTassgn_Click();
        QCOMPARE(text(window, 9, 4), kept ? QString() : QStringLiteral("MAT - JSM"));
        QCOMPARE(m_log->texts().size(), kept ? 1 : 0); // kept: nothing was waiting
    }

    // A subject picked for a cell comes with its teacher, who already
    // teaches division A then: No empties the cell again.
    void subjectPickedWhereTeacherIsBusy_data() { answers_data(); }
    void subjectPickedWhereTeacherIsBusy()
    {
        QFETCH(ui::MsgAnswer, answer);
        frmTimeTableold& window = *m_window;
        put(window, 2, 4, QStringLiteral("MAT - JSM"), {"101"});
        window.flxTimeTable->setCurrentCell(8, 4);
        window.PopulateSubjects();
        const int mat = window.cmbSubjectTeacher->findText(QStringLiteral("MATHEMATICS"));
        QVERIFY(mat >= 0);
        m_log->answerNext(answer);
        window.cmbSubjectTeacher_Click(mat);
        QCOMPARE(m_log->texts(), QStringList{"Teacher JSM already teaches ONE A on Monday period 1.\nKeep this lesson here?"});
        QCOMPARE(text(window, 8, 4), answer == ui::MsgAnswer::Yes ? QStringLiteral("MAT - JSM") : QString());
    }

    // A teacher picked for a cell while a stored week of another class has
    // him in that period.
    void teacherPickedAgainstStoredWeek_data() { answers_data(); }
    void teacherPickedAgainstStoredWeek()
    {
        QFETCH(ui::MsgAnswer, answer);
        timetable::saveTimetables(modMain::gcnMain(), {20},
                                  {timetable::StoredDayRow{2, 20, QStringLiteral("A"), QStringLiteral("MON"),
                                                           {timetable::StoredEntry{4, QStringLiteral("ENG"), QStringLiteral("MJO"), QStringLiteral("102")}}}}, keepEveryClash);
        frmTimeTableold& window = *m_window;
        put(window, 2, 4, QStringLiteral("ENG/"), {});
        window.flxTimeTable->setCurrentCell(2, 4);
        window.PopulateTeachers();
        QCOMPARE(window.cmbSubjectTeacher->itemText(0), QStringLiteral("MJO"));
        m_log->answerNext(answer);
        window.cmbSubjectTeacher_Click(0);
        QCOMPARE(m_log->texts(), QStringList{"Teacher MJO already teaches TWO A on Monday period 1.\nKeep this lesson here?"});
        QCOMPARE(text(window, 2, 4), answer == ui::MsgAnswer::Yes ? QStringLiteral("ENG/MJO") : QStringLiteral("ENG/"));
    }

    // "&Save" lists every clash left in the grid once; No saves nothing.
    void saveListsClashes_data() { answers_data(); }
    void saveListsClashes()
    {
        QFETCH(ui::MsgAnswer, answer);
        frmTimeTableold& window = *m_window;
        put(window, 2, 4, QStringLiteral("MAT - JSM"), {"101"});
        put(window, 8, 4, QStringLiteral("MAT - JSM"), {"101"});
        put(window, 3, 5, QStringLiteral("ENG - MJO"), {"102"});
        put(window, 9, 6, QStringLiteral("ENG - MJO"), {"102"});
        m_log->answerNext(answer);
        window.cmdSave->click();
        QCOMPARE(m_log->texts().first(),
                 QStringLiteral("These teachers are in two places at once:\nTeacher JSM: ONE A and ONE B, Monday period 1\nSave anyway?"));
        if (answer == ui::MsgAnswer::Yes) {
            QCOMPARE(m_log->last(), QStringLiteral("Record Saved Successfully"));
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM TimeTableDet")), 4);
        } else {
            QCOMPARE(m_log->texts().size(), 1);
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM TimeTableHdr")), 0);
        }
    }

};

} // namespace tst_timetable_arrange

SCHOOL_TEST_MAIN(tst_timetable_arrange::TimetableArrangeTest)
#include "tst_timetable_arrange.moc"
