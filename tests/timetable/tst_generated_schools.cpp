#include "generated_school.h"
#include "left_out_lines.h"
#include "timetable/generation_run.h"
#include "timetable/timetable_window.h"
#include "timetable/week_shape.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <memory>

namespace tst_generated_schools {

using timetable::frmTimeTableold;
using namespace generatedschool;

namespace {

// "Set &Subjects" then "&Save" for the class named (or "<ALL>"); what was
// shown on the way: the lines of the window of left-out lessons, then the
// messages. The frame of that window and the week's shape it gives go where
// asked.
QStringList generateAndSave(const QString& className, QRect* leftOutFrame = nullptr, timetable::WeekShape* shape = nullptr)
{
    testsupport::MessageLog log;
    frmTimeTableold window;
    window.cmbClass->setCurrentIndex(window.cmbClass->findText(className));
    window.cmdSetTimeTable->click();
    const QStringList leftOut = timetabletest::leftOutLines(window);
    if (const QWidget* list = timetabletest::leftOutWindow(window); list && leftOutFrame)
        *leftOutFrame = list->frameGeometry();
    if (const timetable::LeftOutLessonsWindow* summary = timetabletest::leftOutWindow(window); summary && shape)
        *shape = summary->shape();
    window.cmdSave->click();
    return leftOut + log.texts();
}

int placedCells(const QVector<StoredLesson>& lessons)
{
    QSet<QString> cells;
    for (const StoredLesson& lesson : lessons)
        cells.insert(QStringLiteral("%1|%2|%3|%4").arg(lesson.classId).arg(lesson.division, lesson.day).arg(lesson.column));
    return int(cells.size());
}

// The free periods between two lessons of a day of each teacher (or
// division), counted from the stored rows over the teaching periods.
int freePeriods(const School& school, const QVector<StoredLesson>& lessons, QString StoredLesson::*who)
{
    QList<int> columns(school.teachingColumns.begin(), school.teachingColumns.end());
    std::sort(columns.begin(), columns.end());
    QMap<QString, QSet<int>> busy; // class, who and day -> positions of the periods
    for (const StoredLesson& lesson : lessons)
        if (!(lesson.*who).isEmpty())
            busy[QStringLiteral("%1|%2|%3").arg(who == &StoredLesson::division ? lesson.classId : 0).arg(lesson.*who, lesson.day)]
                .insert(int(columns.indexOf(lesson.column)));
    int free = 0;
    for (const QSet<int>& positions : busy)
        free += *std::max_element(positions.begin(), positions.end()) - *std::min_element(positions.begin(), positions.end()) + 1
                - int(positions.size());
    return free;
}

// The gaps and holes of the week the generator gives every class, before
// the window's steps rearrange it.
timetable::WeekShape generatedShape(const School& school)
{
    db::Database& database = modMain::gcnMain();
    const timetable::GenerationResult result = timetable::generateTimetables(
        database, kYear, {}, timetable::periodColumns(database, timetable::largestPeriodsPerDay(database)));
    QVector<timetable::BusyPeriod> teachers;
    QVector<timetable::BusyPeriod> divisions;
    for (const timetable::GridLesson& lesson : result.lessons) {
        divisions << timetable::BusyPeriod{QStringLiteral("%1|%2").arg(lesson.classId).arg(lesson.division), lesson.day, lesson.column};
        for (const timetable::TeacherEntry& entry : lesson.entries)
            teachers << timetable::BusyPeriod{entry.teacherCode, lesson.day, lesson.column};
    }
    const QList<int> columns(school.teachingColumns.begin(), school.teachingColumns.end());
    return timetable::weekShape(teachers, divisions, QVector<int>(columns.begin(), columns.end()));
}

// The division-days whose first lesson comes after the day's first period.
int lateStarts(const School& school, const QVector<StoredLesson>& lessons)
{
    const int first = *std::min_element(school.teachingColumns.begin(), school.teachingColumns.end());
    QMap<QString, int> firstColumn;
    for (const StoredLesson& lesson : lessons) {
        const QString key = QStringLiteral("%1|%2|%3").arg(lesson.classId).arg(lesson.division, lesson.day);
        firstColumn[key] = firstColumn.contains(key) ? std::min(firstColumn[key], lesson.column) : lesson.column;
    }
    return int(std::count_if(firstColumn.begin(), firstColumn.end(), [&](int column) { return column != first; }));
}

QStringList describe(const QVector<StoredLesson>& lessons)
{
    QStringList rows;
    for (const StoredLesson& lesson : lessons)
        rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                    .arg(lesson.classId)
                    .arg(lesson.division, lesson.day)
                    .arg(lesson.column)
                    .arg(lesson.subject, lesson.teacherCode);
    return rows;
}

} // namespace

class GeneratedSchoolsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    // Every lesson placed, no teacher or division twice in one period,
    // doubles on neighbouring periods, the day limit of each subject held,
    // and a second run gives the same week: read from the stored rows. The
    // summary gives the week's free periods between lessons: at most half
    // the teachers' gaps and the divisions' holes the school's weeks had
    // before the generator minded them.
    void placesEveryLessonWithoutClash_data()
    {
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<int>("gapsAtMost");
        QTest::addColumn<int>("holesAtMost");
        //                                                   classes divisions days periods break shared slack
        QTest::newRow("5 days x 8, 6 classes of 3 divisions") << Shape{6, 3, 5, 8, 4, 4, 0} << 123 << 0;
        QTest::newRow("6 days x 7, 8 classes of 2, break") << Shape{8, 2, 6, 7, 3, 6, 0} << 115 << 0;
        QTest::newRow("5 days x 5, 6 classes of 2") << Shape{6, 2, 5, 5, 0, 5, 0} << 38 << 0;
        QTest::newRow("6 days x 6, 5 classes of 3") << Shape{5, 3, 6, 6, 2, 5, 1} << 60 << 0;
        QTest::newRow("5 days x 6, 8 classes of 2, light week") << Shape{8, 2, 5, 6, 3, 4, 8} << 28 << 10;
        QTest::newRow("6 days x 8, 12 classes of 2") << Shape{12, 2, 6, 8, 4, 5, 2} << 87 << 0;
    }
    void placesEveryLessonWithoutClash()
    {
        QFETCH(Shape, shape);
        QFETCH(int, gapsAtMost);
        QFETCH(int, holesAtMost);
        const School school = writeSchool(shape);
        // The school is as its name says: the games teacher at 80-90 % of the week.
        QVERIFY2(school.gamesLoad * 10 >= school.week * 8 && school.gamesLoad * 10 <= school.week * 9,
                 qPrintable(QStringLiteral("%1 of %2").arg(school.gamesLoad).arg(school.week)));

        timetable::WeekShape made{-1, -1, 0, 0, {}};
        QCOMPARE(generateAndSave(QStringLiteral("<ALL>"), nullptr, &made), QStringList{QStringLiteral("Record Saved Successfully")});
        const QVector<StoredLesson> first = storedLessons(school);
        QVERIFY2(clashes(school, first).isEmpty(), qPrintable(clashes(school, first).join(QStringLiteral("; "))));
        QVERIFY2(broken(school, first).isEmpty(), qPrintable(broken(school, first).join(QStringLiteral("; "))));
        qInfo("%d of %d lessons placed; %d gaps, %d holes; %d uneven divisions, %d subject-days over the limit, %d long runs, "
              "%d days with two doubles of a subject, %d late starts",
              placedCells(first), school.lessons(), made.gaps, made.holes, int(made.balance.unevenDivisions.size()),
              int(made.balance.overLimit.size()), int(made.balance.longRuns.size()), int(made.balance.doublesSharingDay.size()), lateStarts(school, first));
        QVERIFY2(made.gaps >= 0 && made.gaps <= gapsAtMost, qPrintable(QStringLiteral("%1 gaps").arg(made.gaps)));
        QVERIFY2(made.holes >= 0 && made.holes <= holesAtMost, qPrintable(QStringLiteral("%1 holes").arg(made.holes)));
        QCOMPARE(made.gaps, freePeriods(school, first, &StoredLesson::teacherCode));
        QCOMPARE(made.holes, freePeriods(school, first, &StoredLesson::division));
        // The window's steps after the generation add no gap or hole.
        const timetable::WeekShape generated = generatedShape(school);
        QVERIFY2(made.gaps <= generated.gaps && made.holes <= generated.holes,
                 qPrintable(QStringLiteral("%1 gaps and %2 holes generated, %3 and %4 arranged")
                                .arg(generated.gaps)
                                .arg(generated.holes)
                                .arg(made.gaps)
                                .arg(made.holes)));

        generateAndSave(QStringLiteral("<ALL>"));
        QCOMPARE(describe(storedLessons(school)), describe(first));
    }

    // A class whose division B is of a group that takes a double-period
    // subject of division A without doubles: "<ALL>" and the window's steps
    // give A its doubles and B none, and add no gap to the generated week.
    void doublesOfEachDivisionsGroup()
    {
        const School school = writeSchool(Shape{4, 2, 5, 8, 4, 4, 0});
        exec(QStringLiteral("UPDATE ClassDivision SET ngroupid = 1 WHERE classid = 1 AND divisionid = 'B'"));
        exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek, doubleperiods, doublenos) "
                            "SELECT nyearid, nclassid, 1, nsubjectid, hoursperweek, 0, 0 FROM ClassSubjects WHERE nclassid = 1"));
        timetable::WeekShape made{-1, -1, 0, 0, {}};
        QCOMPARE(generateAndSave(QStringLiteral("<ALL>"), nullptr, &made), QStringList{QStringLiteral("Record Saved Successfully")});
        const QVector<StoredLesson> stored = storedLessons(school);
        QVERIFY2(clashes(school, stored).isEmpty(), qPrintable(clashes(school, stored).join(QStringLiteral("; "))));
        // (division, day) -> the subjects of its teaching periods in order
        QMap<QString, QMap<int, int>> week;
        for (const StoredLesson& lesson : stored)
            if (lesson.classId == 1)
                week[lesson.division + QLatin1Char('|') + lesson.day].insert(lesson.column, school.mainOf.value(lesson.subject));
        QMap<QString, int> pairs; // division|subject -> periods side by side
        for (auto day = week.cbegin(); day != week.cend(); ++day)
            for (auto at = day.value().cbegin(); at != day.value().cend(); ++at)
                if (day.value().value(at.key() + 1, -1) == at.value())
                    ++pairs[QStringLiteral("%1|%2").arg(day.key().section(QLatin1Char('|'), 0, 0)).arg(at.value())];
        for (const ClassSubject& subject : school.subjects) {
            if (subject.doubles == 0)
                continue;
            QVERIFY2(pairs.value(QStringLiteral("A|%1").arg(subject.subjectId)) >= subject.doubles, qPrintable(subject.shortName));
            QCOMPARE(pairs.value(QStringLiteral("B|%1").arg(subject.subjectId)), 0);
        }
        const timetable::WeekShape generated = generatedShape(school);
        QVERIFY2(made.gaps <= generated.gaps, qPrintable(QStringLiteral("%1 gaps, %2 generated").arg(made.gaps).arg(generated.gaps)));
        QVERIFY2(made.holes <= generated.holes, qPrintable(QStringLiteral("%1 holes, %2 generated").arg(made.holes).arg(generated.holes)));
    }

    // Seven divisions taught seven subjects of five periods (the first three
    // with a double) by the same seven teachers, in a week of five days of
    // seven periods: every division's and every teacher's week is full and
    // the placing gives up some subjects' day limits. After "<ALL>" no more
    // than two subject-days stay over their limit (the placing leaves four),
    // and the summary names each of them.
    void namesWhatStaysOverTheDayLimit()
    {
        modMain::gnYearId = kYear;
        for (int period = 1; period <= 7; ++period)
            exec(QStringLiteral("INSERT INTO ClassPeriod (nPeriod, Fromto, vPrdDesc) VALUES (?, ?, ?)"),
                 {period, QStringLiteral("P%1").arg(period), QString::number(period)});
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID, nperiods, weekdays) VALUES (1, 'C1', 1, 7, 5)"));
        for (int k = 1; k <= 7; ++k) {
            const QString division(QChar('A' + k - 1));
            exec(QStringLiteral("INSERT INTO Division (divname) VALUES (?)"), {division});
            exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (?, 1, ?, 0)"), {kYear, division});
            exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (?, ?, ?, 0)"),
                 {k, QStringLiteral("SUBJECT %1").arg(k), QStringLiteral("S%1").arg(k)});
            exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek, doubleperiods, "
                                "doublenos) VALUES (?, 1, 0, ?, 5, ?, ?)"),
                 {kYear, k, k <= 3 ? 1 : 0, k <= 3 ? 1 : 0});
            exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) VALUES (?, 'MR', 'A', 'B', ?)"),
                 {100 + k, QStringLiteral("T%1").arg(k)});
        }
        for (int k = 1; k <= 7; ++k)
            for (int d = 0; d < 7; ++d)
                exec(QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid, nmax) "
                                    "VALUES (?, ?, 1, ?, ?, 9)"),
                     {kYear, QString::number(100 + k), QString(QChar('A' + d)), k});
        timetable::WeekShape made{-1, -1, 0, 0, {}};
        QCOMPARE(generateAndSave(QStringLiteral("<ALL>"), nullptr, &made), QStringList{QStringLiteral("Record Saved Successfully")});

        // The subject-days over the limit of one lesson a day, a double
        // counted once, read from the stored week.
        QMap<QString, QList<int>> columnsOf; // "C1 A, S1 on MON" -> columns
        for (const StoredLesson& lesson : timetable::storedEntries(modMain::gcnMain(), {1}))
            columnsOf[QStringLiteral("C1 %1, %2 on %3").arg(lesson.division, lesson.subject, lesson.day)] << lesson.column;
        QStringList over;
        int placed = 0;
        for (auto it = columnsOf.begin(); it != columnsOf.end(); ++it) {
            std::sort(it.value().begin(), it.value().end());
            placed += int(it.value().size());
            const bool withDouble = it.key().section(QLatin1String(", S"), 1).section(QLatin1Char(' '), 0, 0).toInt() <= 3;
            int lessons = 0;
            for (int i = 0; i < it.value().size();) {
                int run = 1;
                while (i + run < it.value().size() && it.value()[i + run] == it.value()[i + run - 1] + 1)
                    ++run;
                lessons += withDouble ? (run + 1) / 2 : run;
                i += run;
            }
            if (lessons > 1)
                over << it.key();
        }
        QCOMPARE(placed, 7 * 7 * 5);
        QStringList named;
        for (const QString& line : made.balance.overLimit)
            named << line.section(QLatin1Char(':'), 0, 0);
        QCOMPARE(named, over);
        QVERIFY2(over.size() <= 2, qPrintable(over.join(QStringLiteral("; "))));
        QCOMPARE(made.balance.longRuns, QStringList());
        QCOMPARE(made.balance.unevenDivisions, QStringList());
    }

    // A teacher with more lessons than the week has periods: that teacher's
    // surplus is left out and named with the teacher; nothing clashes.
    void namesTheOverFullTeacher()
    {
        const School school = writeSchool(Shape{4, 2, 5, 5, 0, 4, 0});
        // T01 (the games teacher) takes the first subject of every class too.
        exec(QStringLiteral("UPDATE TeacherSubjects SET tempid = '101' WHERE nsubjectid = 2"));
        int load = 0;
        for (const ClassSubject& subject : school.subjects)
            if (subject.subjectId <= 2)
                load += subject.periods * 4 * 2;
        QVERIFY(load > school.week);

        QRect frame;
        QStringList lines = generateAndSave(QStringLiteral("<ALL>"), &frame);
        QCOMPARE(lines.takeLast(), QStringLiteral("Record Saved Successfully"));
        // One cause, its lessons under it, in a window inside the screen.
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(frame));
        QCOMPARE(lines.takeFirst(), QStringLiteral("These lessons could not be placed:"));
        const QString cause = lines.takeFirst();
        QCOMPARE(cause, QStringLiteral("  teacher T01 has more lessons than the week has periods - left out: %1 period(s) "
                                       "in %2 class subject(s)")
                            .arg(load - school.week)
                            .arg(lines.size()));
        int missing = 0;
        for (const QString& line : lines) {
            QVERIFY2(line.startsWith(QLatin1String("    C")) && line.endsWith(QLatin1String(" period(s) missing")), qPrintable(line));
            missing += line.section(QStringLiteral(": "), 1).section(QLatin1Char(' '), 0, 0).toInt();
        }
        QCOMPARE(missing, load - school.week);
        const QVector<StoredLesson> stored = storedLessons(school);
        QVERIFY2(clashes(school, stored).isEmpty(), qPrintable(clashes(school, stored).join(QStringLiteral("; "))));
        QCOMPARE(placedCells(stored) + missing, school.lessons());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM tmpLeftOutPeriods WHERE sReason LIKE 'teacher T01%'")),
                 int(lines.size()));
    }

    // One class generated while the others keep their stored weeks: its
    // teachers are never put where the stored weeks have them. The summary
    // counts the gaps of its teachers' days with their lessons in the stored
    // weeks, and the holes of its divisions.
    void oneClassAroundStoredWeeks()
    {
        const School school = writeSchool(Shape{6, 3, 5, 8, 4, 4, 0});
        generateAndSave(QStringLiteral("<ALL>"));
        for (const int classId : {3, 4}) {
            exec(QStringLiteral("DELETE FROM TimeTableDet WHERE nfkTTHDR IN (SELECT nTTHDR FROM TimeTableHdr WHERE nclassid = ?)"),
                 {classId});
            exec(QStringLiteral("DELETE FROM TimeTableHdr WHERE nclassid = ?"), {classId});
            timetable::WeekShape made{-1, -1, 0, 0, {}};
            QCOMPARE(generateAndSave(QStringLiteral("C%1").arg(classId), nullptr, &made),
                     QStringList{QStringLiteral("Record Saved Successfully")});
            QSet<QString> teachers;
            QVector<StoredLesson> ofClass;
            const QVector<StoredLesson> stored = storedLessons(school);
            for (const StoredLesson& lesson : stored)
                if (lesson.classId == classId) {
                    teachers.insert(lesson.teacherCode);
                    ofClass << lesson;
                }
            QVector<StoredLesson> ofTeachers;
            for (const StoredLesson& lesson : stored)
                if (teachers.contains(lesson.teacherCode))
                    ofTeachers << lesson;
            QCOMPARE(made.gaps, freePeriods(school, ofTeachers, &StoredLesson::teacherCode));
            QCOMPARE(made.holes, freePeriods(school, ofClass, &StoredLesson::division));
        }
        const QVector<StoredLesson> stored = storedLessons(school);
        QVERIFY2(clashes(school, stored).isEmpty(), qPrintable(clashes(school, stored).join(QStringLiteral("; "))));
        QVERIFY2(broken(school, stored).isEmpty(), qPrintable(broken(school, stored).join(QStringLiteral("; "))));
    }
};

} // namespace tst_generated_schools

SCHOOL_TEST_MAIN(tst_generated_schools::GeneratedSchoolsTest)
#include "tst_generated_schools.moc"
