/*
 * Reads the classes to be planned with their divisions, subjects and teachers, and joins them in
 * memory into one ClassPlan per class. readClassPlans drives this: classes come first, because
 * divisions find their plan through a map from class id to position, then subjects and teachers
 * are read once for all classes and dealt out to each division. The columns it needs come from
 * periodColumns. The last two writers go the other way and store one class's plan and placed week
 * as session rows in work tables.
 */
#include "timetable/generation_source.h"

#include "platform/db/database.h"
#include "platform/db/work_tables.h"
#include "timetable/arrangement_lookups.h"
#include "staff/teachers.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace timetable {

// Breaks count towards the limit and take a grid column like any other period; they are only
// marked here, and readPlanClasses leaves them out of the teaching columns.
QVector<PeriodColumn> periodColumns(db::Database& database, int count)
{
    QVector<PeriodColumn> columns;
    QSqlQuery rows = database.exec(QStringLiteral("SELECT nPeriod, Fromto, vPrdDesc FROM ClassPeriod ORDER BY nPeriod"));
    while (rows.next() && columns.size() < count) {
        PeriodColumn column;
        column.period = rows.value(0).toInt();
        // The column follows the position in the list, not the period number: periods 1, 2 and 4
        // get columns 4, 5 and 6.
        column.column = 4 + int(columns.size());
        column.time = rows.value(1).toString();
        column.description = rows.value(2).toString().trimmed();
        column.isBreak = isBreakDescription(column.description);
        columns << column;
    }
    return columns;
}

int largestPeriodsPerDay(db::Database& database)
{
    // Over no rows, or rows without a value, max() gives NULL, which toInt() turns into 0.
    return database.scalar(QStringLiteral("SELECT max(nperiods) FROM Classes")).toInt();
}

namespace {

// Rounds to the nearest whole period, halves away from zero, so 2.5 becomes 3 where toInt-style
// truncation would lose a period. NULL becomes 0.
int wholePeriods(const QVariant& value)
{
    return int(std::lround(value.toDouble()));
}

// One lesson taught within a main subject. A subject without sub-subjects is put in this form too,
// so both kinds take the same path in planSubjectTeachers.
struct SubSubject {
    int id = 0;
    QString shortName;
    bool lastPeriod = false;
};

struct Teacher {
    QString code;
    QString shortName;
};

// The classes a generation reads: every class, or one alone, whose rows the
// statements below filter on the server.
struct PlanClassFilter {
    // Held by reference, so the caller's list must outlive the filter.
    const QVector<int>& classIds;
    // Only a single id is filtered in SQL. With several ids every class is read, and
    // readPlanClasses drops the others.
    bool oneClass() const { return classIds.size() == 1; }
    // The text is added to the end of a statement, so that statement must already have a WHERE
    // clause.
    QString on(const char* column) const
    {
        return oneClass() ? QStringLiteral(" AND %1 = ?").arg(QLatin1String(column)) : QString();
    }
    // The class id goes last because on() puts its placeholder after all the others.
    QVariantList params(QVariantList params) const
    {
        if (oneClass())
            params << classIds.first();
        return params;
    }
    // The statement's rows, of the one class when there is one, in this order.
    QSqlQuery select(db::Database& database, const QString& sql, const char* classColumn, const QString& orderBy,
                     const QVariantList& values) const
    {
        return database.exec(sql + on(classColumn) + QStringLiteral(" ORDER BY ") + orderBy, params(values));
    }
};

// What the classes of a generation are taught, read once for all of them.
struct PlanTables {
    // Class subjects per class and group.
    QHash<int, QMap<int, QVector<SubjectLoad>>> subjectsOf;
    // The key has no group, so a class has one pair of flags per subject whatever group takes it.
    QHash<QPair<int, int>, QPair<bool, bool>> flagsOf; // (class, subject) -> (must, last period)
    QHash<int, QVector<SubSubject>> subSubjectsOf;      // by main subject
    // The first teacher (by code) of each class, division and subject.
    QHash<int, QHash<QPair<QString, int>, Teacher>> teachersOf;
};

// Fills planOf with the position of each class in the returned list. The list must keep its order
// until the divisions have been attached through that map.
QVector<ClassPlan> readPlanClasses(db::Database& database, const PlanClassFilter& filter,
                                   const QVector<PeriodColumn>& columns, QHash<int, int>& planOf)
{
    QVector<ClassPlan> plans;
    // The condition 1 = 1 is there so that the filter's AND has something to follow.
    QSqlQuery rows = filter.select(
        database,
        QStringLiteral("SELECT nclassid, sclassname, COALESCE(weekdays, 0), COALESCE(nperiods, 0) FROM Classes WHERE 1 = 1"),
        "nclassid", QStringLiteral("nclassid"), {});
    while (rows.next()) {
        const int id = rows.value(0).toInt();
        if (!filter.classIds.isEmpty() && !filter.classIds.contains(id))
            continue;
        ClassPlan plan;
        plan.load.classId = id;
        plan.load.className = rows.value(1).toString();
        // A week has six days at most; a class without a value keeps 0 and still gets a plan,
        // which the generator then reports as left out.
        plan.load.weekDays = std::min(6, rows.value(2).toInt());
        const int periods = rows.value(3).toInt();
        // Subtracting 3 gives the position in the day, breaks included. A class with 5 periods
        // covers columns 4 to 8, and a break in column 6 leaves it 4, 5, 7 and 8 to teach in.
        for (const PeriodColumn& column : columns)
            if (column.column - 3 <= periods && !column.isBreak)
                plan.load.columns << column.column;
        // The size before the append is the position the plan is about to take.
        planOf.insert(id, int(plans.size()));
        plans << plan;
    }
    return plans;
}

void readPlanDivisions(db::Database& database, int yearId, const PlanClassFilter& filter, const QHash<int, int>& planOf,
                       QVector<ClassPlan>& plans)
{
    QSqlQuery rows = filter.select(database,
                                   QStringLiteral("SELECT classid, divisionid, ngroupid FROM ClassDivision WHERE nyearid = ?"),
                                   "classid", QStringLiteral("classid, divisionid"), {yearId});
    while (rows.next()) {
        // Divisions of classes that are not being planned have no entry in the map and are passed
        // over.
        const auto found = planOf.constFind(rows.value(0).toInt());
        if (found == planOf.constEnd())
            continue;
        DivisionLoad division;
        division.division = rows.value(1).toString().trimmed();
        division.group = rows.value(2).toInt();
        plans[*found].load.divisions << division;
    }
}

// The statement's order matters: within a group the subjects arrive by subject id, and that is the
// order in which the generator receives them.
void readPlanSubjects(db::Database& database, int yearId, const PlanClassFilter& filter, PlanTables& tables)
{
    QSqlQuery rows = filter.select(
        database,
        QStringLiteral("SELECT cs.nclassid, cs.ngroupid, cs.nsubjectid, COALESCE(s.sshortname, s.ssubjectname), "
                       "cs.hoursperweek, cs.doubleperiods, cs.doublenos, COALESCE(cs.IsMust, 0), COALESCE(s.lastperiod, 0) "
                       "FROM ClassSubjects cs JOIN Subjects s ON s.nsubjectid = cs.nsubjectid WHERE cs.nyearid = ?"),
        "cs.nclassid", QStringLiteral("cs.nclassid, cs.ngroupid, cs.nsubjectid"), {yearId});
    while (rows.next()) {
        SubjectLoad subject;
        subject.subjectId = rows.value(2).toInt();
        subject.shortName = rows.value(3).toString().trimmed();
        subject.periods = wholePeriods(rows.value(4));
        // The number of doubles counts only when the subject is marked for double periods;
        // otherwise a stored number is ignored.
        subject.doubles = rows.value(5).toInt() != 0 ? rows.value(6).toInt() : 0;
        // A NULL group reads as 0, the key that planClassSubjects falls back on for divisions
        // whose group has no subjects.
        tables.subjectsOf[rows.value(0).toInt()][rows.value(1).toInt()] << subject;
        tables.flagsOf.insert(qMakePair(rows.value(0).toInt(), subject.subjectId),
                              qMakePair(rows.value(7).toInt() != 0, rows.value(8).toInt() != 0));
    }
    // Sub-subjects hang on their main subject alone, so neither the class filter nor the year
    // applies to them.
    QSqlQuery subs = database.exec(QStringLiteral("SELECT nsubjectid, COALESCE(sshortname, ssubjectname), nMainId, "
                                                  "COALESCE(lastperiod, 0) FROM Subjects WHERE nMainId <> 0 ORDER BY nMainId, nsubjectid"));
    while (subs.next())
        tables.subSubjectsOf[subs.value(2).toInt()] << SubSubject{subs.value(0).toInt(), subs.value(1).toString().trimmed(),
                                                                  subs.value(3).toInt() != 0};
}

// Ordering by teacher code last makes the first row of each class, division and subject the one
// with the lowest code, and later rows for the same key are skipped. Without that order the chosen
// teacher could change between runs.
void readPlanTeachers(db::Database& database, int yearId, const PlanClassFilter& filter, PlanTables& tables)
{
    QSqlQuery rows = filter.select(
        database,
        QStringLiteral("SELECT ts.nclassid, ts.divisionid, ts.nsubjectid, ts.tempid, e.Short_Name "
                       "FROM TeacherSubjects ts JOIN Employee e ON %1 "
                       "WHERE ts.nyearid = ?")
            .arg(staff::namesEmployeeSql(database.dialect(), QStringLiteral("ts.tempid"), QStringLiteral("e.Emp_Code"))),
        "ts.nclassid", QStringLiteral("ts.nclassid, ts.divisionid, ts.nsubjectid, ts.tempid"), {yearId});
    while (rows.next()) {
        auto& teachers = tables.teachersOf[rows.value(0).toInt()];
        const QPair<QString, int> key(rows.value(1).toString().trimmed(), rows.value(2).toInt());
        if (teachers.contains(key))
            continue;
        QString shortName = rows.value(4).toString().trimmed();
        // A teacher without a short name is shown by code, so a cell does not end up with a blank
        // teacher.
        if (shortName.isEmpty())
            shortName = rows.value(3).toString().trimmed();
        teachers.insert(key, Teacher{rows.value(3).toString().trimmed(), shortName});
    }
}

// The days a subject (or one of its sub-subjects) of the division wishes the first period.
int firstPeriodDaysOf(const QVector<FirstPeriodWish>& wishes, const QString& division, const SubjectLoad& subject,
                      const QVector<SubSubject>& subs)
{
    // The largest number of days wins and wishes are not added up: 2 days for one sub-subject and
    // 3 for another give 3, since they are taught in the same periods.
    int days = subject.firstPeriodDays;
    for (const FirstPeriodWish& wish : wishes) {
        bool ours = wish.division == division && wish.shortName == subject.shortName;
        for (const SubSubject& sub : subs)
            ours = ours || (wish.division == division && wish.shortName == sub.shortName);
        if (ours)
            days = std::max(days, wish.days);
    }
    return days;
}

// The teachers of one subject of a division, each sub-subject with its own;
// a sub-subject without a teacher is a lesson left out.
void planSubjectTeachers(ClassPlan& plan, const DivisionLoad& division, SubjectLoad& subject, const PlanTables& tables,
                         QVector<SubSubject> subs)
{
    // The tables are const here, so a class without teachers yields an empty hash and nothing is
    // inserted.
    const auto& teachers = tables.teachersOf[plan.load.classId];
    const QPair<bool, bool> flags = tables.flagsOf.value(qMakePair(plan.load.classId, subject.subjectId));
    // A subject without sub-subjects stands in as its own single one, with its own last-period
    // flag.
    if (subs.isEmpty())
        subs << SubSubject{subject.subjectId, subject.shortName, flags.second};
    QVector<TeacherEntry> entries;
    for (const SubSubject& sub : subs) {
        const auto teacher = teachers.constFind(qMakePair(division.division, sub.id));
        if (teacher == teachers.constEnd()) {
            // A subject with no weekly periods loses nothing when its teacher is absent, so it is
            // not reported.
            if (subject.periods > 0) {
                LeftOutLesson lesson;
                lesson.classId = plan.load.classId;
                lesson.className = plan.load.className;
                lesson.division = division.division;
                lesson.subjectId = sub.id;
                lesson.subject = sub.shortName;
                // Sub-subjects run side by side, so each one without a teacher misses the full
                // week: a subject of 4 periods with two such sub-subjects gives two entries of 4.
                lesson.missing = subject.periods;
                lesson.reason = reasons::kNoTeacher;
                plan.noTeacher << lesson;
            }
            continue;
        }
        entries << TeacherEntry{CellEntry{sub.shortName, teacher->shortName}, teacher->code};
        plan.subSubjects << SubSubjectRow{division.division, subject.subjectId, sub.id, sub.shortName, subject.periods,
                                          teacher->code, teacher->shortName, subject.doubles, sub.lastPeriod, flags.first};
    }
    // Only teachers actually found are passed to the generator, which is why this runs before the
    // placeholder below is added. A subject with none is still placed, but keeps no teacher busy.
    for (const TeacherEntry& entry : entries)
        subject.teachers << TeacherRef{entry.teacherCode, entry.entry.teacher};
    // The placeholder gives a placed period without a teacher something to show.
    if (entries.isEmpty())
        entries << TeacherEntry{CellEntry{subject.shortName, QString()}, QString()};
    plan.entries.insert(qMakePair(division.division, subject.subjectId), entries);
}

// A division takes its group's subjects, or the class's subjects without a
// group when its group has none.
void planClassSubjects(db::Database& database, int yearId, ClassPlan& plan, PlanTables& tables)
{
    // The lookup adds an empty map for a class without subjects; its divisions then stay in the
    // plan with no subjects.
    const auto& groups = tables.subjectsOf[plan.load.classId];
    const QVector<FirstPeriodWish> wishes = firstPeriodWishes(database, yearId, plan.load.classId);
    for (DivisionLoad& division : plan.load.divisions) {
        if (groups.contains(division.group))
            division.subjects = groups.value(division.group);
        else if (groups.contains(0))
            division.subjects = groups.value(0);
        // Each division works on its own copy of the group's subjects, so the teachers and
        // first-period days set here do not reach another division of the same group.
        for (SubjectLoad& subject : division.subjects) {
            const QVector<SubSubject> subs = tables.subSubjectsOf.value(subject.subjectId);
            subject.firstPeriodDays = firstPeriodDaysOf(wishes, division.division, subject, subs);
            planSubjectTeachers(plan, division, subject, tables, subs);
        }
    }
}

} // namespace

// The divisions must be in place before the subjects are dealt out, and all tables must be filled
// before the first class is planned.
QVector<ClassPlan> readClassPlans(db::Database& database, int yearId, const QVector<int>& classIds,
                                  const QVector<PeriodColumn>& columns)
{
    const PlanClassFilter filter{classIds};
    QHash<int, int> planOf;
    QVector<ClassPlan> plans = readPlanClasses(database, filter, columns, planOf);
    readPlanDivisions(database, yearId, filter, planOf, plans);
    PlanTables tables;
    readPlanSubjects(database, yearId, filter, tables);
    readPlanTeachers(database, yearId, filter, tables);
    for (ClassPlan& plan : plans)
        planClassSubjects(database, yearId, plan, tables);
    // In the order of the sub-subjects (by subject), each for every division.
    for (ClassPlan& plan : plans)
        std::stable_sort(plan.subSubjects.begin(), plan.subSubjects.end(), [](const SubSubjectRow& a, const SubSubjectRow& b) {
            // Planning goes division by division, giving A-31, A-32, B-31, B-32 for sub-subjects
            // 31 and 32. Sorting by subject makes that A-31, B-31, A-32, B-32, and the stable sort
            // keeps A before B.
            return std::make_pair(a.subjectId, a.subSubjectId) < std::make_pair(b.subjectId, b.subSubjectId);
        });
    return plans;
}

void InsertTempSubjectsTeachers(db::Database& database, const ClassPlan& plan)
{
    // The subject id stored is that of the sub-subject, and each row carries the full weekly hours
    // of its main subject.
    db::fillWorkTable(database, QStringLiteral("TempSubjects"), [&](qint64 session) {
        db::PreparedStatement insert = database.prepare(QStringLiteral(
            "INSERT INTO TempSubjects (nSessionId, nclassid, divisionid, nsubjectid, sshortname, hrsweek, tempid, tshortname, "
            "doubleperiods, lastperiod, DailyMust) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const SubSubjectRow& row : plan.subSubjects)
            insert.exec({session, plan.load.classId, row.division, row.subSubjectId, row.shortName, row.hours, row.teacherCode,
                         row.teacherShortName, row.doubles, row.lastPeriod ? 1 : 0, row.must ? 1 : 0});
    });
}

void keepPlacedWeek(db::Database& database, int classId, const ClassTimetable& week)
{
    db::fillWorkTable(database, QStringLiteral("tmpTimeTableDouble"), [&](qint64 session) {
        db::PreparedStatement insert = database.prepare(QStringLiteral(
            "INSERT INTO tmpTimeTableDouble (nSessionId, SubjectId, DoublePrd, TotalPeriod, PrdAlloted) VALUES (?, ?, ?, ?, ?)"));
        // One row per subject of the class: the first division's.
        QSet<int> written;
        // The doubles come in division order, so the first row met for a subject is that of the
        // first division taking it. A subject taken only by a later division still gets its row.
        for (const DoublesPlaced& doubles : week.doubles)
            if (!written.contains(doubles.subjectId)) {
                written.insert(doubles.subjectId);
                insert.exec({session, doubles.subjectId, doubles.wanted, doubles.periods, doubles.placed});
            }
    });
    db::fillWorkTable(database, QStringLiteral("tmpFlxTime"), [&](qint64 session) {
        db::PreparedStatement insert = database.prepare(QStringLiteral(
            "INSERT INTO tmpFlxTime (nSessionId, nRow, nCol, SubjectId, Class, Div) VALUES (?, ?, ?, ?, ?, ?)"));
        for (const PlacedLesson& lesson : week.lessons)
            insert.exec({session, lesson.day + 1, lesson.column, lesson.subjectId, classId, lesson.division});
    });
}

QVector<TeacherEntry> lessonEntries(const ClassPlan& plan, const QString& division, int subjectId)
{
    // The id is that of the main subject, as a PlacedLesson carries it. An unknown division or
    // subject gives an empty list.
    return plan.entries.value(qMakePair(division, subjectId));
}

} // namespace timetable
