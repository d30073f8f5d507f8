#include "timetable/generator.h"
#include "timetable/week_balance.h"
#include "timetable/week_shape.h"
#include "support/test_main.h"

#include <QMap>
#include <algorithm>
#include <QSet>
#include <QtTest>

namespace tst_generator {

using namespace timetable;

} // namespace tst_generator
Q_DECLARE_METATYPE(timetable::ClassLoad)
namespace tst_generator {
} // namespace tst_generator
Q_DECLARE_METATYPE(QVector<timetable::StoredPeriod>)
namespace tst_generator {

namespace {

SubjectLoad subject(int id, int periods, int doubles = 0, const QStringList& teachers = {})
{
    SubjectLoad load{id, QStringLiteral("S%1").arg(id), periods, doubles, {}, 0};
    for (const QString& teacher : teachers)
        load.teachers << TeacherRef{teacher, teacher};
    return load;
}

ClassLoad classLoad(int days, const QVector<int>& columns, const QStringList& divisions, const QVector<SubjectLoad>& subjects)
{
    ClassLoad load;
    load.classId = 7;
    load.className = QStringLiteral("SEVEN");
    load.weekDays = days;
    load.columns = columns;
    for (const QString& division : divisions)
        load.divisions << DivisionLoad{division, 0, subjects};
    return load;
}

// A division's subjects, its teachers' codes ending in the division's letter
// ("T1" becomes "T1A" in division A).
DivisionLoad divisionLoad(const QString& division, const QVector<SubjectLoad>& subjects)
{
    DivisionLoad load{division, 0, subjects};
    for (SubjectLoad& subject : load.subjects)
        for (TeacherRef& teacher : subject.teachers)
            teacher.code = teacher.shortName = teacher.code + division;
    return load;
}

// The teacher busy in a stored week at these grid columns of the day.
QVector<StoredPeriod> busyAt(const QString& teacher, int day, const QVector<int>& columns)
{
    QVector<StoredPeriod> periods;
    for (const int column : columns)
        periods << StoredPeriod{teacher, day, column};
    return periods;
}

QString lessonKey(const PlacedLesson& lesson)
{
    return QStringLiteral("%1|%2|%3|%4").arg(lesson.division).arg(lesson.day).arg(lesson.column).arg(lesson.subjectId);
}

// The teachers of a subject of a division of the class.
QVector<TeacherRef> teachersOf(const ClassLoad& load, const QString& division, int subjectId)
{
    for (const DivisionLoad& it : load.divisions)
        if (it.division == division)
            for (const SubjectLoad& subject : it.subjects)
                if (subject.subjectId == subjectId)
                    return subject.teachers;
    return {};
}

// The gaps of the week's teachers (their periods elsewhere counted) and the
// holes of its divisions.
WeekShape shapeOf(const ClassLoad& load, const ClassTimetable& week, const QVector<StoredPeriod>& elsewhere)
{
    QVector<BusyPeriod> teachers;
    QVector<BusyPeriod> divisions;
    for (const StoredPeriod& period : elsewhere)
        teachers << BusyPeriod{period.teacherCode, period.day, period.column};
    for (const PlacedLesson& lesson : week.lessons) {
        divisions << BusyPeriod{lesson.division, lesson.day, lesson.column};
        for (const TeacherRef& teacher : teachersOf(load, lesson.division, lesson.subjectId))
            teachers << BusyPeriod{teacher.code, lesson.day, lesson.column};
    }
    return weekShape(teachers, divisions, load.columns);
}

// The same data give the same week.
void sameWeekAgain(const ClassLoad& load, const QVector<StoredPeriod>& elsewhere, const ClassTimetable& week)
{
    const ClassTimetable again = generateSchool({load}, elsewhere).first();
    QCOMPARE(again.lessons.size(), week.lessons.size());
    for (int i = 0; i < week.lessons.size(); ++i)
        QCOMPARE(lessonKey(again.lessons[i]), lessonKey(week.lessons[i]));
}

// How evenly the week spreads each division's lessons and subjects.
WeekBalance balanceOf(const ClassLoad& load, const ClassTimetable& week)
{
    QVector<DivisionWeek> weeks;
    for (const DivisionLoad& division : load.divisions) {
        DivisionWeek spread{division.division, load.weekDays, load.columns, {}, {}};
        for (const SubjectLoad& subject : division.subjects)
            spread.subjects.insert(QString::number(subject.subjectId), BalanceSubject{subject.periods, subject.doubles});
        for (const PlacedLesson& lesson : week.lessons)
            if (lesson.division == division.division)
                spread.periods << BalancePeriod{lesson.day, lesson.column, QString::number(lesson.subjectId)};
        weeks << spread;
    }
    return weekBalance(weeks);
}

} // namespace

class GeneratorTest : public QObject {
    Q_OBJECT
private slots:
    // Classes with room: every division gets each subject exactly its weekly
    // periods, inside its days and teaching columns, each cell once; each
    // double on two neighbouring periods; no more of a subject on a day than
    // its periods divided by the days (rounded up, a double counted once);
    // no teacher twice at once; two runs agree.
    void fillsWeeksWithRoom_data()
    {
        QTest::addColumn<ClassLoad>("load");
        QTest::newRow("5 days, 8 periods, 1 division")
            << classLoad(5, {4, 5, 6, 7, 8, 9, 10, 11}, {"A"},
                         {subject(1, 6, 2), subject(2, 5), subject(3, 4, 1), subject(4, 3), subject(5, 8)});
        QTest::newRow("4 days, break in column 7, 2 divisions")
            << classLoad(4, {4, 5, 6, 8, 9, 10}, {"A", "B"}, {subject(1, 4, 1), subject(2, 6), subject(3, 5), subject(4, 2, 1)});
        QTest::newRow("6 days, two breaks, 3 divisions")
            << classLoad(6, {4, 5, 7, 8, 10, 11}, {"A", "B", "C"},
                         {subject(11, 6, 1), subject(12, 6, 1), subject(13, 6), subject(14, 5), subject(15, 4)});
        QTest::newRow("full week, no doubles")
            << classLoad(5, {4, 5, 6, 7}, {"A", "B"}, {subject(1, 5), subject(2, 5), subject(3, 5), subject(4, 5)});
        QTest::newRow("3 divisions, one teacher per subject for all, full weeks")
            << classLoad(5, {4, 5, 6, 7, 8, 9}, {"A", "B", "C"},
                         {subject(1, 6, 1, {"T1"}), subject(2, 6, 0, {"T2"}), subject(3, 5, 1, {"T3"}), subject(4, 5, 0, {"T4"}),
                          subject(5, 4, 0, {"T5", "T6"}), subject(6, 4, 0, {"T1"})});
    }
    void fillsWeeksWithRoom()
    {
        QFETCH(ClassLoad, load);
        const ClassTimetable week = generateClass(load);
        QVERIFY2(week.leftOut.isEmpty(), qPrintable(week.leftOut.value(0).reason));

        QMap<QString, QMap<int, int>> counts;
        QMap<QString, int> at; // division|day|column -> subject
        QSet<QString> teacherBusy;
        for (const PlacedLesson& lesson : week.lessons) {
            QVERIFY(load.columns.contains(lesson.column));
            QVERIFY(lesson.day >= 0 && lesson.day < load.weekDays);
            const QString cell = QStringLiteral("%1|%2|%3").arg(lesson.division).arg(lesson.day).arg(lesson.column);
            QVERIFY2(!at.contains(cell), qPrintable(cell));
            at.insert(cell, lesson.subjectId);
            ++counts[lesson.division][lesson.subjectId];
            for (const SubjectLoad& s : load.divisions.first().subjects)
                if (s.subjectId == lesson.subjectId)
                    for (const TeacherRef& teacher : s.teachers) {
                        const QString busy = QStringLiteral("%1|%2|%3").arg(teacher.code).arg(lesson.day).arg(lesson.column);
                        QVERIFY2(!teacherBusy.contains(busy), qPrintable(busy));
                        teacherBusy.insert(busy);
                    }
        }
        for (const DivisionLoad& division : load.divisions) {
            for (const SubjectLoad& wanted : division.subjects) {
                QCOMPARE(counts[division.division][wanted.subjectId], wanted.periods);
                int pairs = 0;
                for (int day = 0; day < load.weekDays; ++day) {
                    int placements = 0;
                    int run = 0;
                    for (int i = 0; i <= load.columns.size(); ++i) {
                        const bool here = i < load.columns.size()
                                          && at.value(QStringLiteral("%1|%2|%3").arg(division.division).arg(day).arg(load.columns[i]))
                                                 == wanted.subjectId;
                        const bool joined = here && run > 0 && load.columns[i] == load.columns[i - 1] + 1;
                        if (here && (run == 0 || joined)) {
                            ++run;
                            continue;
                        }
                        placements += wanted.doubles > 0 ? (run + 1) / 2 : run;
                        pairs += run / 2;
                        run = here ? 1 : 0;
                    }
                    QVERIFY2(placements <= (wanted.periods + load.weekDays - 1) / load.weekDays,
                             qPrintable(QStringLiteral("%1 S%2 day %3").arg(division.division).arg(wanted.subjectId).arg(day)));
                }
                QVERIFY2(pairs >= wanted.doubles, qPrintable(QStringLiteral("S%1").arg(wanted.subjectId)));
            }
        }
        for (const DoublesPlaced& doubles : week.doubles)
            QCOMPARE(doubles.placed, doubles.wanted);

        const ClassTimetable again = generateClass(load);
        QCOMPARE(again.lessons.size(), week.lessons.size());
        for (int i = 0; i < week.lessons.size(); ++i)
            QCOMPARE(lessonKey(again.lessons[i]), lessonKey(week.lessons[i]));
    }

    // The class teacher's subject takes the first period on as many days as
    // wished where the week allows, in the class teacher's division only.
    void classTeacherTakesFirstPeriods()
    {
        ClassLoad load = classLoad(5, {4, 5, 6, 7, 8, 9}, {"A", "B"},
                                   {subject(1, 4, 0, {"T1"}), subject(2, 6, 1, {"T2"}), subject(3, 6, 0, {"T3"}),
                                    subject(4, 5, 0, {"T4"}), subject(5, 5, 0, {"T5"}), subject(6, 4, 0, {"T6"})});
        load.divisions[0].subjects[0].firstPeriodDays = 4;
        const ClassTimetable week = generateClass(load);
        QVERIFY(week.leftOut.isEmpty());
        int firstInA = 0;
        for (const PlacedLesson& lesson : week.lessons)
            if (lesson.division == QLatin1String("A") && lesson.subjectId == 1 && lesson.column == 4)
                ++firstInA;
        QCOMPARE(firstInA, 4);
    }

    // The week leaves a teacher no free period between two lessons of a day,
    // nor a division an empty one, unless a rule asks for it: a lesson kept
    // in a stored week, a double that stays whole, a subject's limit of
    // lessons a day. Every lesson is placed, nobody is in two places, the
    // rules hold, and two runs agree.
    void leavesOnlyTheFreePeriodsTheRulesAskFor_data()
    {
        QTest::addColumn<ClassLoad>("load");
        QTest::addColumn<QVector<StoredPeriod>>("elsewhere");
        QTest::addColumn<int>("gaps");
        QTest::addColumn<int>("holes");
        QTest::newRow("a light week: no hole")
            << classLoad(5, {4, 5, 6, 7, 8, 9, 10, 11}, {"A"},
                         {subject(1, 6, 2), subject(2, 5), subject(3, 4, 1), subject(4, 3), subject(5, 8)})
            << QVector<StoredPeriod>{} << 0 << 0;
        QTest::newRow("teachers of two full divisions: no gap")
            << classLoad(4, {4, 5, 6, 7, 8}, {"A", "B"},
                         {subject(1, 6, 0, {"T1"}), subject(2, 6, 0, {"T2"}), subject(3, 4, 0, {"T3"}), subject(4, 4, 0, {"T4"})})
            << QVector<StoredPeriod>{} << 0 << 0;
        QTest::newRow("and with a double: no gap")
            << classLoad(5, {4, 5, 6, 7}, {"A", "B"},
                         {subject(1, 5, 1, {"T1"}), subject(2, 5, 0, {"T2"}), subject(3, 4, 0, {"T3"}), subject(4, 4, 0, {"T4"}),
                          subject(5, 2, 0, {"T5"})})
            << QVector<StoredPeriod>{} << 0 << 0;
        QTest::newRow("two periods between kept lessons, one lesson to give")
            << classLoad(1, {4, 5, 6, 7}, {"A"},
                         {subject(1, 1, 0, {"T1"}), subject(2, 1, 0, {"T2"}), subject(3, 1, 0, {"T3"}), subject(4, 1, 0, {"T4"})})
            << QVector<StoredPeriod>{{"T1", 0, 4}, {"T1", 0, 7}} << 1 << 0;
        QTest::newRow("a double does not go into one free period")
            << classLoad(2, {4, 5, 6, 7}, {"A"}, {subject(1, 2, 1, {"T1"}), subject(2, 2, 0, {"T2"}), subject(3, 1, 0, {"T3"})})
            << QVector<StoredPeriod>{{"T1", 0, 4}, {"T1", 0, 6}} << 1 << 0;
        QTest::newRow("a teacher with one period of the week free: no gap")
            << classLoad(5, {4, 5, 6, 7}, {"A"}, {subject(1, 1, 0, {"T1"}), subject(2, 1, 0, {"T2"}), subject(3, 18, 0, {"T1"})})
            << QVector<StoredPeriod>{} << 0 << 0;
        QTest::newRow("one lesson of a subject a day")
            << classLoad(2, {4, 5, 6, 7}, {"A"},
                         {subject(1, 2, 0, {"T1"}), subject(2, 2, 0, {"T2"}), subject(3, 2, 0, {"T3"}), subject(4, 2, 0, {"T4"})})
            << QVector<StoredPeriod>{{"T1", 0, 4}, {"T1", 0, 7}} << 1 << 0;
    }
    void leavesOnlyTheFreePeriodsTheRulesAskFor()
    {
        QFETCH(ClassLoad, load);
        QFETCH(QVector<StoredPeriod>, elsewhere);
        const ClassTimetable week = generateSchool({load}, elsewhere).first();
        QVERIFY2(week.leftOut.isEmpty(), qPrintable(week.leftOut.value(0).reason));
        const WeekShape shape = shapeOf(load, week, elsewhere);
        QTEST(shape.gaps, "gaps");
        QTEST(shape.holes, "holes");

        QSet<QString> busy; // teacher|day|column
        for (const StoredPeriod& period : elsewhere)
            busy.insert(QStringLiteral("%1|%2|%3").arg(period.teacherCode).arg(period.day).arg(period.column));
        QMap<QString, int> lessonsOnDay; // division|subject|day -> periods
        for (const PlacedLesson& lesson : week.lessons) {
            for (const TeacherRef& teacher : teachersOf(load, lesson.division, lesson.subjectId)) {
                const QString at = QStringLiteral("%1|%2|%3").arg(teacher.code).arg(lesson.day).arg(lesson.column);
                QVERIFY2(!busy.contains(at), qPrintable(at));
                busy.insert(at);
            }
            ++lessonsOnDay[QStringLiteral("%1|%2|%3").arg(lesson.division).arg(lesson.subjectId).arg(lesson.day)];
        }
        for (const DoublesPlaced& doubles : week.doubles)
            QCOMPARE(doubles.placed, doubles.wanted);
        // A double counts once towards its day's limit.
        for (auto it = lessonsOnDay.cbegin(); it != lessonsOnDay.cend(); ++it) {
            const SubjectLoad wanted = [&] {
                for (const SubjectLoad& s : load.divisions.first().subjects)
                    if (s.subjectId == it.key().section(QLatin1Char('|'), 1, 1).toInt())
                        return s;
                return SubjectLoad{};
            }();
            const int limit = (wanted.periods + load.weekDays - 1) / load.weekDays;
            QVERIFY2(it.value() - std::min(it.value() / 2, wanted.doubles) <= limit, qPrintable(it.key()));
        }

        sameWeekAgain(load, elsewhere, week);
    }

    // Light weeks that can have even days, no teacher free between two
    // lessons of a day, each subject's doubles on different days and no
    // subject more than two periods in a row: the week found has them all.
    // Where a teacher's day cannot be without a gap otherwise, the days stay
    // even, the doubles apart and no subject takes more than two periods in
    // a row: the teacher keeps the gap.
    void spreadsEvenlyWithoutGaps_data()
    {
        QTest::addColumn<ClassLoad>("load");
        QTest::addColumn<QVector<StoredPeriod>>("elsewhere");
        QTest::addColumn<int>("gaps");
        // Each teacher has one lesson a day.
        QTest::newRow("one division, a subject with two doubles")
            << classLoad(5, {4, 5, 6, 7, 8, 9}, {"A"},
                         {subject(1, 6, 2, {"T1"}), subject(2, 4, 1, {"T2"}), subject(3, 4, 0, {"T3"}), subject(4, 3, 0, {"T4"}),
                          subject(5, 3, 0, {"T5"})})
            << QVector<StoredPeriod>{} << 0;
        // A week without gaps: the subjects in pairs taught on the same days,
        // the pair's order in B the other way round from A's.
        QTest::newRow("two divisions sharing their teachers")
            << classLoad(5, {4, 5, 6, 7, 8, 9}, {"A", "B"},
                         {subject(1, 5, 1, {"T1"}), subject(2, 5, 1, {"T2"}), subject(3, 4, 0, {"T3"}), subject(4, 4, 0, {"T4"}),
                          subject(5, 2, 0, {"T5"}), subject(6, 2, 0, {"T6"})})
            << QVector<StoredPeriod>{} << 0;
        // T1 teaches elsewhere in Tuesday's first and last periods: without a
        // gap his three lessons would take the three periods between, and the
        // division's Tuesday, starting with its first period, four lessons,
        // its other days two or fewer. Even and on time, Tuesday has another
        // subject first and one lesson of T1, and T1 two free periods.
        QTest::newRow("even days before a gap")
            << classLoad(5, {4, 5, 6, 7, 8}, {"A"},
                         {subject(1, 1, 0, {"T1"}), subject(2, 1, 0, {"T1"}), subject(3, 1, 0, {"T1"}), subject(4, 3, 0, {"T2"}),
                          subject(5, 2, 0, {"T3"}), subject(6, 2, 0, {"T4"})})
            << QVector<StoredPeriod>{{"T1", 1, 4}, {"T1", 1, 8}} << 2;
        // T1 teaches elsewhere in Monday's first and last periods: without a
        // gap he would teach his subject in all four periods between, both
        // doubles on one day, and the division five periods on Monday and
        // four on the other days. Kept apart and even, Monday has one double
        // of T1 and two free periods of his.
        QTest::newRow("doubles apart before a gap")
            << classLoad(5, {4, 5, 6, 7, 8, 9}, {"A"},
                         {subject(1, 6, 2, {"T1"}), subject(2, 5, 0, {"T2"}), subject(3, 4, 0, {"T3"}), subject(4, 3, 0, {"T4"}),
                          subject(5, 2, 0, {"T5"})})
            << QVector<StoredPeriod>{{"T1", 0, 4}, {"T1", 0, 9}} << 2;
    }
    void spreadsEvenlyWithoutGaps()
    {
        QFETCH(ClassLoad, load);
        QFETCH(QVector<StoredPeriod>, elsewhere);
        const ClassTimetable week = generateSchool({load}, elsewhere).first();
        QVERIFY2(week.leftOut.isEmpty(), qPrintable(week.leftOut.value(0).reason));
        for (const DoublesPlaced& doubles : week.doubles)
            QCOMPARE(doubles.placed, doubles.wanted);
        const WeekBalance balance = balanceOf(load, week);
        QCOMPARE(balance.unevenDivisions, QStringList());
        QCOMPARE(balance.doublesSharingDay, QStringList());
        QCOMPARE(balance.longRuns, QStringList());
        QCOMPARE(balance.overLimit, QStringList());
        const WeekShape shape = shapeOf(load, week, elsewhere);
        QTEST(shape.gaps, "gaps");
        QCOMPARE(shape.holes, 0);
        // Every day starts with its first period.
        for (const PlacedLesson& lesson : week.lessons)
            QVERIFY2(std::any_of(week.lessons.begin(), week.lessons.end(),
                                 [&](const PlacedLesson& other) {
                                     return other.division == lesson.division && other.day == lesson.day
                                            && other.column == load.columns.first();
                                 }),
                     qPrintable(QStringLiteral("%1 day %2").arg(lesson.division).arg(lesson.day)));

        sameWeekAgain(load, elsewhere, week);
    }

    // Weeks that tempt a subject's two doubles onto one day: every lesson is
    // placed, every double whole, and a subject has two doubles on a day only
    // where its teachers have no pair of neighbouring periods on another.
    void keepsASubjectsDoublesOnDifferentDays_data()
    {
        QTest::addColumn<ClassLoad>("load");
        QTest::addColumn<QVector<StoredPeriod>>("elsewhere");
        QTest::addColumn<QStringList>("sharingDay");
        // S1 is taught by five teachers side by side, each teaching elsewhere
        // in Monday's first, fourth and seventh periods: S1's two doubles in
        // the periods between would leave none of them a gap, one double
        // leaves each of them two free periods.
        {
            const QVector<int> columns{4, 5, 6, 7, 8, 9, 10};
            QVector<StoredPeriod> elsewhere;
            for (const QString& teacher : QStringList{"T1", "T2", "T3", "T4", "T5"})
                elsewhere << busyAt(teacher, 0, {4, 7, 10});
            QTest::newRow("five teachers free between their Monday lessons elsewhere")
                << classLoad(3, columns, {"A"},
                             {subject(1, 4, 2, {"T1", "T2", "T3", "T4", "T5"}), subject(2, 6, 1, {"T6"}), subject(3, 5, 0, {"T7"}),
                              subject(4, 4, 0, {"T8"})})
                << elsewhere << QStringList();
        }
        // The week cannot keep every rule: S3's four teachers of A teach
        // elsewhere all week but Thursday, so S3's five periods stand on
        // Thursday and the placing finishes without the day rules. A change
        // that takes back what it leaves (S2 five periods in a row on
        // Tuesday) would put two of S2's doubles on Wednesday.
        {
            const QVector<int> columns{4, 5, 6, 7, 9, 10};
            const QVector<SubjectLoad> subjects{subject(1, 9, 2, {"T1"}), subject(2, 9, 3, {"T2", "T3", "T4"}),
                                                subject(3, 5, 0, {"T5", "T6", "T7", "T8"})};
            ClassLoad load = classLoad(4, columns, {}, {});
            load.divisions << divisionLoad("A", subjects) << divisionLoad("B", subjects);
            QVector<StoredPeriod> elsewhere =
                busyAt("T1A", 0, {10}) + busyAt("T1A", 1, {5, 9}) + busyAt("T1A", 2, {6}) + busyAt("T2A", 1, {4}) + busyAt("T3A", 2, {6});
            for (const QString& teacher : QStringList{"T5A", "T6A", "T7A", "T8A"})
                for (int day = 0; day < 3; ++day)
                    elsewhere << busyAt(teacher, day, columns);
            QTest::newRow("a subject's teachers on Thursday only") << load << elsewhere << QStringList();
        }
        // S2's teacher of A has neighbouring periods free on Monday only: its
        // two doubles share Monday. S3's teacher of A teaches elsewhere all
        // week but Wednesday (S3's three periods stand there, and the placing
        // finishes without the day rules). S1's teacher of A teaches
        // elsewhere in Tuesday's third and last periods: S1's two doubles
        // around the third would fill his Tuesday and spare him the free
        // period his Wednesday has between S1's double and its single.
        {
            const QVector<int> columns{4, 5, 6, 7, 8, 9};
            const QVector<SubjectLoad> subjects{subject(1, 6, 2, {"T1"}), subject(2, 4, 2, {"T2"}), subject(3, 3, 0, {"T3"}),
                                                subject(4, 2, 1, {"T4"})};
            ClassLoad load = classLoad(3, columns, {}, {});
            load.divisions << divisionLoad("A", subjects) << divisionLoad("B", subjects);
            const QVector<StoredPeriod> elsewhere = busyAt("T1A", 1, {6, 9}) + busyAt("T2A", 1, {5, 7, 9})
                                                    + busyAt("T2A", 2, {5, 7, 8, 9}) + busyAt("T3A", 0, columns)
                                                    + busyAt("T3A", 1, columns);
            QTest::newRow("another subject's doubles on one day") << load << elsewhere << QStringList{"A, 2 on MON: 2 doubles"};
        }
    }
    void keepsASubjectsDoublesOnDifferentDays()
    {
        QFETCH(ClassLoad, load);
        QFETCH(QVector<StoredPeriod>, elsewhere);
        QFETCH(QStringList, sharingDay);
        const ClassTimetable week = generateSchool({load}, elsewhere).first();
        QVERIFY2(week.leftOut.isEmpty(), qPrintable(week.leftOut.value(0).reason));
        for (const DoublesPlaced& doubles : week.doubles)
            QCOMPARE(doubles.placed, doubles.wanted);
        QCOMPARE(balanceOf(load, week).doublesSharingDay.join(QStringLiteral("; ")), sharingDay.join(QStringLiteral("; ")));
    }

    // A run that cannot place everything names each subject short, with the
    // periods missing and the cause.
    void namesWhatDidNotFit_data()
    {
        QTest::addColumn<ClassLoad>("load");
        QTest::addColumn<QVector<StoredPeriod>>("elsewhere");
        QTest::addColumn<QStringList>("expected"); // division|periods missing in all|reason
        QTest::newRow("over-full week") << classLoad(5, {4, 5}, {"A", "B"}, {subject(1, 8), subject(2, 5)}) << QVector<StoredPeriod>{}
                                        << QStringList{"A|3|" + reasons::kWeekFull, "B|3|" + reasons::kWeekFull};
        QTest::newRow("no neighbouring pair") << classLoad(1, {4, 6, 8}, {"A"}, {subject(1, 3, 1)}) << QVector<StoredPeriod>{}
                                              << QStringList{"A|2|" + reasons::kNoDoublePair};
        QTest::newRow("the day limit gives way") << classLoad(1, {4, 5, 6}, {"A"}, {subject(1, 3)}) << QVector<StoredPeriod>{}
                                                 << QStringList{};
        QTest::newRow("teacher with more lessons than periods")
            << classLoad(5, {4, 5}, {"A", "B"}, {subject(1, 6, 0, {"T1"}), subject(2, 2, 0, {"T2"})}) << QVector<StoredPeriod>{}
            << QStringList{reasons::kTeacherOverFull.arg("T1")};
        QTest::newRow("teacher busy elsewhere in the free period")
            << classLoad(1, {4, 5, 6}, {"A"}, {subject(1, 1, 0, {"T1"}), subject(2, 2, 1, {"T2"})})
            << QVector<StoredPeriod>{{"T1", 0, 6}, {"T2", 0, 6}}
            << QStringList{"A|1|" + reasons::kTeacherBusy.arg("T1")};
        QTest::newRow("teacher with more doubles than pairs of periods")
            << classLoad(5, {4, 5, 7}, {"A"}, {subject(1, 12, 6, {"T1"}), subject(2, 3)}) << QVector<StoredPeriod>{}
            << QStringList{"A|2|" + reasons::kTeacherDoublesOverFull.arg("T1")};
        QTest::newRow("no divisions") << classLoad(5, {4, 5}, {}, {subject(1, 2)}) << QVector<StoredPeriod>{}
                                      << QStringList{"|0|" + reasons::kNoDivisions};
        QTest::newRow("no week days") << classLoad(0, {4, 5}, {"A"}, {subject(1, 2)}) << QVector<StoredPeriod>{}
                                      << QStringList{"|0|" + reasons::kNoWeekDays};
    }
    void namesWhatDidNotFit()
    {
        QFETCH(ClassLoad, load);
        QFETCH(QVector<StoredPeriod>, elsewhere);
        QFETCH(QStringList, expected);
        const ClassTimetable week = generateSchool({load}, elsewhere).first();
        QMap<QString, int> missing;
        QStringList overFull;
        for (const LeftOutLesson& lesson : week.leftOut) {
            QCOMPARE(lesson.classId, 7);
            QCOMPARE(lesson.className, QStringLiteral("SEVEN"));
            if (lesson.reason.startsWith(QLatin1String("teacher")) && lesson.reason.contains(QLatin1String("more lessons")))
                overFull << lesson.reason;
            else
                missing[QStringLiteral("%1|%2").arg(lesson.division, lesson.reason)] += lesson.missing;
        }
        QStringList found;
        for (auto it = missing.cbegin(); it != missing.cend(); ++it) {
            const QString division = it.key().section(QLatin1Char('|'), 0, 0);
            found << QStringLiteral("%1|%2|%3").arg(division).arg(it.value()).arg(it.key().section(QLatin1Char('|'), 1));
        }
        overFull.removeDuplicates();
        found << overFull;
        QCOMPARE(found, expected);
        // What was placed never puts the teacher twice in one period.
        QSet<QString> busy;
        for (const PlacedLesson& lesson : week.lessons)
            if (lesson.subjectId == 1 && !load.divisions.value(0).subjects.value(0).teachers.isEmpty()) {
                const QString key = QStringLiteral("%1|%2").arg(lesson.day).arg(lesson.column);
                QVERIFY2(!busy.contains(key), qPrintable(key));
                busy.insert(key);
            }
    }
};

} // namespace tst_generator

SCHOOL_TEST_APPLESS_MAIN(tst_generator::GeneratorTest)
#include "tst_generator.moc"
