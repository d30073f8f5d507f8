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
#include <array>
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
// the week; the week names NEW by his code, or by his short name alone (a
// lesson pasted, or loaded without its code).
enum class Gone { Subject, Teacher, TeacherByShortName };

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
         {{4, QStringLiteral("ART"), QStringLiteral("NEW"), gone == Gone::TeacherByShortName ? QString() : QStringLiteral("104"),
          subjects.subjectOf(10, QStringLiteral("ART"))},
          {5, QStringLiteral("MAT"), QStringLiteral("JSM"), QStringLiteral("101"), subjects.subjectOf(10, QStringLiteral("MAT"))}}}};
    const QStringList outcomes = testsupport::meet(
        meeting,
        gone == Gone::Subject ? std::function<void()>([] { academic::deleteSubjects(modMain::gcnMain(), {}, {4}); })
                              : std::function<void()>(staffUpdateDropsNew),
        [&] { timetable::saveTimetables(modMain::gcnMain(), {10}, week, keepEveryClash); });
    const bool stillThere =
        gone == Gone::Subject ? testsupport::count(QStringLiteral("SELECT count(*) FROM Subjects WHERE nsubjectid = 4")) == 1
                              : testsupport::count(QStringLiteral("SELECT count(*) FROM Employee WHERE Emp_Code = 104")) == 1;
    const int stored = testsupport::count(QStringLiteral("SELECT count(*) FROM TimeTableDet"));
    const int named = testsupport::count(QStringLiteral("SELECT count(*) FROM TimeTableDet WHERE nSubjectID = 4 AND tempid = '104'"));
    const QString refusal =
        gone == Gone::Subject   ? QStringLiteral("The subject \"ART\" was deleted: the timetable is not saved.")
        : gone == Gone::Teacher ? QStringLiteral("The member of staff \"NEW\" was deleted: the timetable is "
                                                 "not saved.")
                                : QStringLiteral("The member of staff NEW is no longer on the staff list: the timetable is not saved.");
    const bool held = stillThere
                          ? outcomes.at(1).isEmpty() && stored == 2 && named == 1
                                && outcomes.at(0).contains(QStringLiteral("is used by stored timetables of ONE A: it cannot be deleted."))
                          : outcomes.at(0).isEmpty() && outcomes.at(1) == refusal && stored == 0;
    if (!held)
        qWarning() << "round" << round << outcomes << "still there" << stillThere << "stored" << stored << "named" << named;
    return held;
}

// Class ONE's or TWO's Monday: JSM in the first period.
QVector<timetable::StoredDayRow> mondayWithJsm(int classId)
{
    return {{2, classId, QStringLiteral("A"), QStringLiteral("MON"),
             {timetable::StoredEntry{4, QStringLiteral("MAT"), QStringLiteral("JSM"), QStringLiteral("101")}}}};
}

// A clash as the question lists it: "JSM MON 4: ONE A and TWO A".
QStringList clashWords(const QVector<timetable::TeacherClash>& clashes)
{
    QStringList words;
    for (const timetable::TeacherClash& clash : clashes)
        words << QStringLiteral("%1 %2 %3: %4").arg(clash.shortName, clash.day).arg(clash.column).arg(clash.places.join(QStringLiteral(" and ")));
    return words;
}

// One round: the weeks of ONE and TWO, each set while neither was stored,
// both with JSM in Monday's first period, saved at two workstations meeting
// so. The Save that comes second finds JSM in two places and asks once;
// kept, both weeks stand; not kept, only the first. Never are both stored
// with nobody asked.
bool clashingSavesMet(testsupport::Meeting meeting, bool keep, int round)
{
    exec(QStringLiteral("DELETE FROM TimeTableDet"));
    exec(QStringLiteral("DELETE FROM TimeTableHdr"));
    const std::array<int, 2> classOf{10, 20};
    // Each workstation writes only its own questions.
    std::array<QStringList, 2> asked;
    const auto saveOf = [&](int place) {
        return [&, place] {
            timetable::saveTimetables(modMain::gcnMain(), {classOf[place]}, mondayWithJsm(classOf[place]),
                                      [&, place](const QVector<timetable::TeacherClash>& clashes) {
                                          asked[place] << clashWords(clashes);
                                          return keep;
                                      });
        };
    };
    const QStringList outcomes = testsupport::meet(meeting, saveOf(1), saveOf(0));
    const int stored = testsupport::count(QStringLiteral("SELECT count(*) FROM TimeTableHdr"));
    const int asker = asked[0].isEmpty() ? 1 : 0;
    const QString places = asker == 0 ? QStringLiteral("ONE A and TWO A") : QStringLiteral("TWO A and ONE A");
    const bool held = outcomes == QStringList(2) && asked[1 - asker].isEmpty()
                      && asked[asker] == QStringList{QStringLiteral("JSM MON 4: ") + places}
                      && stored == (keep ? 2 : 1)
                      && testsupport::count(QStringLiteral("SELECT count(*) FROM TimeTableHdr WHERE nclassid = %1").arg(classOf[1 - asker])) == 1;
    if (!held)
        qWarning() << "round" << round << outcomes << "asked" << asked[0] << asked[1] << "stored" << stored;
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
                timetable::saveTimetables(modMain::gcnMain(), {classes[place]}, week(classes[place], place == 0 ? 4 : 5), keepEveryClash);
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
        timetable::saveTimetables(*workstation, classIds, week, keepEveryClash);
        const int stored = testsupport::count(QStringLiteral("SELECT count(*) FROM TimeTableDet"));
        QCOMPARE(stored, 40 * 6 * 8);
        const qint64 before = testsupport::rowsWalked(*workstation, QStringLiteral("TimeTableDet"));
        timetable::saveTimetables(*workstation, classIds, week, keepEveryClash);
        const qint64 scanned = testsupport::rowsWalked(*workstation, QStringLiteral("TimeTableDet")) - before;
        QVERIFY2(scanned <= stored, qPrintable(QStringLiteral("%1 lessons read to replace %2").arg(scanned).arg(stored)));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM TimeTableDet")), stored);
    }

    // The Save of a week set before another workstation deleted the subject
    // or dropped the member of staff only that week names (Setup - Subjects,
    // Update Employee), each first, one held open while the other runs, or
    // both at once: the first goes through and the second is refused in
    // words; no lesson is stored naming a subject or teacher that is gone,
    // nor without the teacher the week showed, whether the lesson holds the
    // teacher's code or his short name alone.
    void weekSaveAndDeletionTakeTurns_data()
    {
        QTest::addColumn<int>("meeting");
        QTest::addColumn<int>("gone");
        for (const auto& [gone, deletion] : {std::pair{Gone::Subject, "subject deletion"},
                                             std::pair{Gone::Teacher, "Update Employee"},
                                             std::pair{Gone::TeacherByShortName, "Update Employee (teacher by short name)"}}) {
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

    // Two workstations save the weeks of two classes, each set while the
    // other's was not stored, naming the same teacher in the same period:
    // the Save that comes second (after the first, while it is held open, or
    // both at once) asks about the clash as the stored weeks then stand, and
    // stores its week only when told to keep it (both answers each round).
    void twoClassesSavesNamingOneTeacherAsk_data() { testsupport::addMeetings("TWO's Save", "ONE's Save"); }
    void twoClassesSavesNamingOneTeacherAsk()
    {
        QFETCH(int, meeting);
        testsupport::resetSharedDatabase();
        addSchool();
        for (const bool keep : {true, false})
            QCOMPARE(testsupport::heldRounds(
                         [&](int round) { return clashingSavesMet(testsupport::Meeting(meeting), keep, round); }),
                     testsupport::raceRounds());
    }

    // A clash stored at another workstation while the Save asked about the
    // ones it had found is asked about in turn, with those: a Save is never
    // stored with a clash its user did not see.
    void clashFoundWhileAskingIsAskedAbout_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("kept") << true;
        QTest::newRow("not kept") << false;
    }
    void clashFoundWhileAskingIsAskedAbout()
    {
        QFETCH(bool, keep);
        testsupport::resetSharedDatabase();
        addSchool();
        timetable::saveTimetables(modMain::gcnMain(), {20}, mondayWithJsm(20), keepEveryClash);
        QVector<timetable::StoredDayRow> one = mondayWithJsm(10);
        one[0].entries << timetable::StoredEntry{5, QStringLiteral("ENG"), QStringLiteral("MJO"), QStringLiteral("102")};
        QList<QStringList> questions;
        const bool saved = timetable::saveTimetables(modMain::gcnMain(), {10}, one, [&](const QVector<timetable::TeacherClash>& clashes) {
            questions << clashWords(clashes);
            if (questions.size() > 1)
                return keep;
            // Meanwhile TWO's Monday is given MJO in the second period too.
            QVector<timetable::StoredDayRow> two = mondayWithJsm(20);
            two[0].entries << timetable::StoredEntry{5, QStringLiteral("ENG"), QStringLiteral("MJO"), QStringLiteral("102")};
            const std::unique_ptr<db::Database> workstation = testsupport::openSecondConnection();
            timetable::saveTimetables(*workstation, {20}, two, keepEveryClash);
            return true;
        });
        QCOMPARE(saved, keep);
        QCOMPARE(questions, (QList<QStringList>{{"JSM MON 4: ONE A and TWO A"},
                                                {"JSM MON 4: ONE A and TWO A", "MJO MON 5: ONE A and TWO A"}}));
        QCOMPARE(storedColumns(10), keep ? (QStringList{"MON 4", "MON 5"}) : QStringList());
        QCOMPARE(storedColumns(20), (QStringList{"MON 4", "MON 5"}));
    }
};

} // namespace tst_timetable_store

SCHOOL_TEST_MAIN(tst_timetable_store::TimetableStoreTest)
#include "tst_timetable_store.moc"
