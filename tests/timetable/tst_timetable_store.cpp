#include "academic/main_subjects.h"
#include "platform/db/database.h"
#include "shell/payroll_copy.h"
#include "support/concurrent_work.h"
#include "support/payroll_file.h"
#include "support/table_activity.h"
#include "timetable/timetable_store.h"
#include "timetable_fixture.h"
#include "support/test_main.h"

#include <QtTest>
#include <memory>
#include <stdexcept>

namespace tst_timetable_store {

using namespace timetabletest;

namespace {

// A workstation's week of a class: its lesson in the given column every day.
QVector<timetable::StoredDayRow> week(int classId, int column)
{
    QVector<timetable::StoredDayRow> rows;
    const QStringList days{"MON", "TUE", "WED", "THU", "FRI"};
    for (int day = 0; day < days.size(); ++day)
        rows << timetable::StoredDayRow{2 + day, classId, QStringLiteral("A"), days[day],
                                        {timetable::StoredEntry{column, QStringLiteral("MAT"), QStringLiteral("JSM"), QStringLiteral("101")}}};
    return rows;
}

// A school's whole week: every class's division A, six days of eight lessons.
QVector<timetable::StoredDayRow> schoolWeek(const QVector<int>& classIds)
{
    QVector<timetable::StoredDayRow> rows;
    const QStringList days{"MON", "TUE", "WED", "THU", "FRI", "SAT"};
    for (const int classId : classIds)
        for (int day = 0; day < days.size(); ++day) {
            timetable::StoredDayRow row{2 + day, classId, QStringLiteral("A"), days[day], {}};
            for (int column = 4; column < 12; ++column)
                row.entries << timetable::StoredEntry{column, QStringLiteral("MAT"), QStringLiteral("JSM"), QStringLiteral("101")};
            rows << row;
        }
    return rows;
}

// The stored columns of the class's lessons, one a stored entry.
QStringList storedColumns(int classId)
{
    QStringList columns;
    for (const timetable::LoadedEntry& entry : timetable::storedEntries(modMain::gcnMain(), {classId}))
        columns << QStringLiteral("%1 %2").arg(entry.day).arg(entry.column);
    return columns;
}

// What goes at the other workstation while the week is being saved: the
// subject ART, or the member of staff NEW (104), each named by nothing but
// the week.
enum class Gone { Subject, Teacher };

// Update Employee with a payroll of every member of staff but NEW: a member
// kept because rows name them is the deletion refused, told as the update
// tells it.
void staffUpdateDropsNew()
{
    static const QString payroll = testsupport::payrollWith(
        {{101, QStringLiteral("MR"), QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("JSM")},
         {102, QStringLiteral("MRS"), QStringLiteral("Mary"), QStringLiteral("Jones"), QStringLiteral("MJO")},
         {103, QStringLiteral("MR"), QStringLiteral("Peter"), QStringLiteral("Otieno"), QStringLiteral("POT")}});
    const shell::PayrollCopy copy = shell::CopyPayrollEmployees(modMain::gcnMain(), payroll);
    if (!copy.kept.isEmpty())
        throw std::runtime_error(QStringLiteral("The member of staff is used by %1: it cannot be deleted.")
                                     .arg(copy.kept.constFirst().users.join(QStringLiteral(", ")))
                                     .toStdString());
}

// One round: a week of class ONE set (its subjects read) with a lesson of ART
// taught by NEW, then its Save meeting the other workstation's deletion. Of
// the two, the first to come goes through and the second is refused in words;
// a stored lesson names its subject and teacher, and no lesson is stored
// naming one gone.
bool weekSaveMetADeletion(testsupport::Meeting meeting, Gone gone, int round)
{
    exec(QStringLiteral("DELETE FROM TimeTableDet"));
    exec(QStringLiteral("DELETE FROM TimeTableHdr"));
    if (testsupport::count(QStringLiteral("SELECT count(*) FROM Subjects WHERE nsubjectid = 4")) == 0)
        exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (4, 'ART', 'ART', 0)"));
    if (testsupport::count(QStringLiteral("SELECT count(*) FROM Employee WHERE Emp_Code = 104")) == 0)
        exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) "
                            "VALUES (104, 'MS', 'Nora', 'Wekesa', 'NEW')"));
    const timetable::LessonSubjects subjects = timetable::LessonSubjects::read(modMain::gcnMain(), kYear, {10});
    const QVector<timetable::StoredDayRow> week{
        {2, 10, QStringLiteral("A"), QStringLiteral("MON"),
         {{4, QStringLiteral("ART"), QStringLiteral("NEW"), QStringLiteral("104"), subjects.subjectOf(10, QStringLiteral("ART"))},
          {5, QStringLiteral("MAT"), QStringLiteral("JSM"), QStringLiteral("101"), subjects.subjectOf(10, QStringLiteral("MAT"))}}}};
    const QStringList outcomes = testsupport::meet(
        meeting,
        gone == Gone::Subject ? std::function<void()>([] { academic::deleteSubjects(modMain::gcnMain(), {}, {4}); })
                              : std::function<void()>(staffUpdateDropsNew),
        [&] { timetable::saveTimetables(modMain::gcnMain(), {10}, week); });
    const bool stillThere =
        gone == Gone::Subject ? testsupport::count(QStringLiteral("SELECT count(*) FROM Subjects WHERE nsubjectid = 4")) == 1
                              : testsupport::count(QStringLiteral("SELECT count(*) FROM Employee WHERE Emp_Code = 104")) == 1;
    const int stored = testsupport::count(QStringLiteral("SELECT count(*) FROM TimeTableDet"));
    const int named = testsupport::count(QStringLiteral("SELECT count(*) FROM TimeTableDet WHERE nSubjectID = 4 AND tempid = '104'"));
    const QString refusal = gone == Gone::Subject
                                ? QStringLiteral("The subject 4 was deleted at another workstation: the timetable is not saved.")
                                : QStringLiteral("The member of staff 104 was deleted at another workstation: the timetable is "
                                                 "not saved.");
    const bool held = stillThere
                          ? outcomes.at(1).isEmpty() && stored == 2 && named == 1
                                && outcomes.at(0).contains(QStringLiteral("is used by stored timetables of ONE A: it cannot be deleted."))
                          : outcomes.at(0).isEmpty() && outcomes.at(1) == refusal && stored == 0;
    if (!held)
        qWarning() << "round" << round << outcomes << "still there" << stillThere << "stored" << stored << "named" << named;
    return held;
}

} // namespace

class TimetableStoreTest : public QObject {
    Q_OBJECT
private slots:
    // Two workstations save timetables at the same moment: both succeed and
    // the class holds one whole week, the one saved last, never a mixture
    // and never a row twice.
    void twoWorkstationsSaveAtOnce_data()
    {
        QTest::addColumn<int>("otherClass");
        QTest::newRow("same class") << 10;
        QTest::newRow("different classes") << 20;
    }
    void twoWorkstationsSaveAtOnce()
    {
        QFETCH(int, otherClass);
        testsupport::resetSharedDatabase();
        addSchool();
        const QVector<int> classes{10, otherClass};
        const QStringList weekOf4{"MON 4", "TUE 4", "WED 4", "THU 4", "FRI 4"};
        const QStringList weekOf5{"MON 5", "TUE 5", "WED 5", "THU 5", "FRI 5"};
        for (int round = 0; round < 4; ++round) {
            const QStringList outcomes = testsupport::runAtOnce(2, [&](int place) {
                timetable::saveTimetables(modMain::gcnMain(), {classes[place]}, week(classes[place], place == 0 ? 4 : 5));
            });
            QCOMPARE(outcomes, QStringList(2));
            if (otherClass == 10) {
                const QStringList stored = storedColumns(10);
                QVERIFY2(stored == weekOf4 || stored == weekOf5, qPrintable(stored.join(QLatin1Char(','))));
            } else {
                QCOMPARE(storedColumns(10), weekOf4);
                QCOMPARE(storedColumns(20), weekOf5);
            }
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM TimeTableHdr")), otherClass == 10 ? 5 : 10);
        }
    }

    // A workstation that saved the school's first week into empty tables saves
    // the next one at full size without walking the stored lessons once per
    // class: its statements are not left with plans made for empty tables.
    void theSaveAfterAFirstOneFromEmptyReadsTheLessonsOnce()
    {
        if (!testsupport::onPostgres())
            QSKIP("SQLite plans every statement by its indexes alone.");
        testsupport::resetSharedDatabase();
        addSchool();
        QVector<int> classIds;
        for (int classId = 1; classId <= 40; ++classId) {
            classIds << classId;
            // The school's classes besides ONE and TWO.
            if (classId != 10 && classId != 20)
                exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (?, ?)"),
                     {classId, QStringLiteral("CLASS %1").arg(classId)});
        }
        const QVector<timetable::StoredDayRow> week = schoolWeek(classIds);
        const std::unique_ptr<db::Database> workstation = testsupport::openSecondConnection();
        timetable::saveTimetables(*workstation, classIds, week);
        const int stored = testsupport::count(QStringLiteral("SELECT count(*) FROM TimeTableDet"));
        QCOMPARE(stored, 40 * 6 * 8);
        const qint64 before = testsupport::rowsWalked(*workstation, QStringLiteral("TimeTableDet"));
        timetable::saveTimetables(*workstation, classIds, week);
        const qint64 scanned = testsupport::rowsWalked(*workstation, QStringLiteral("TimeTableDet")) - before;
        QVERIFY2(scanned <= stored, qPrintable(QStringLiteral("%1 lessons read to replace %2").arg(scanned).arg(stored)));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM TimeTableDet")), stored);
    }

    // The Save of a week set before another workstation deleted the subject
    // or dropped the member of staff only that week names (Setup - Subjects,
    // Update Employee), each first, one held open while the other runs, or
    // both at once: the first goes through and the second is refused in
    // words; no lesson is stored naming a subject or teacher that is gone,
    // nor without the teacher the week showed.
    void weekSaveAndDeletionTakeTurns_data()
    {
        QTest::addColumn<int>("meeting");
        QTest::addColumn<int>("gone");
        for (const auto& [gone, deletion] : {std::pair{Gone::Subject, "subject deletion"},
                                             std::pair{Gone::Teacher, "Update Employee"}}) {
            const QList<std::pair<testsupport::Meeting, QString>> meetings{
                {testsupport::Meeting::TheirsFirst, QStringLiteral("%1 first")},
                {testsupport::Meeting::MineFirst, QStringLiteral("save first, %1 after")},
                {testsupport::Meeting::TheirsHeld, QStringLiteral("%1 held open")},
                {testsupport::Meeting::MineHeld, QStringLiteral("save held open, %1")},
                {testsupport::Meeting::AtOnce, QStringLiteral("save and %1 at once")}};
            for (const auto& [meeting, name] : meetings)
                QTest::newRow(qPrintable(name.arg(QLatin1String(deletion)))) << int(meeting) << int(gone);
        }
    }
    void weekSaveAndDeletionTakeTurns()
    {
        QFETCH(int, meeting);
        QFETCH(int, gone);
        testsupport::resetSharedDatabase();
        addSchool();
        QCOMPARE(testsupport::heldRounds(
                     [&](int round) { return weekSaveMetADeletion(testsupport::Meeting(meeting), Gone(gone), round); }),
                 testsupport::raceRounds());
    }
};

} // namespace tst_timetable_store

SCHOOL_TEST_MAIN(tst_timetable_store::TimetableStoreTest)
#include "tst_timetable_store.moc"
