/*
 * Answers the timetable setter's questions from the database: what set-up is lacking, which
 * classes to lay out, which subjects and teachers a division can take and how often. Each function
 * reads afresh and keeps nothing between calls. The class-subject lookups for a division go
 * through subjectGroup, so they agree on whether its own group's rows or the ungrouped ones apply.
 * Names given by the caller are compared through name_key with trailing blanks cut. keepLeftOut is
 * the one writer; it stores a run's unplaced lessons under the session, and keptLeftOutCount
 * counts them.
 */
#include "timetable/setter_lookups.h"
#include "staff/teachers.h"

#include "platform/db/database.h"
#include "platform/db/work_tables.h"

#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace timetable {

// Returns the first gap met, so a later one shows only after the earlier ones are filled. The
// order therefore decides what the user is told first.
SetterGap setterGap(db::Database& database, int yearId, int classId)
{
    // The condition and the parameters have to change together: with a class both the year and the
    // class are bound, without one only the year.
    const QString ofClass = classId > 0 ? QStringLiteral(" AND nclassid = ?") : QString();
    const QVariantList params = classId > 0 ? QVariantList{yearId, classId} : QVariantList{yearId};
    if (database.scalar(QStringLiteral("SELECT count(*) FROM ClassSubjects WHERE nyearid = ?") + ofClass, params).toInt() == 0)
        return SetterGap::ClassSubjects;
    // Employees are counted without year or class, so this query takes no parameters.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Employee")).toInt() == 0)
        return SetterGap::Teachers;
    if (database.scalar(QStringLiteral("SELECT count(*) FROM TeacherSubjects WHERE nyearid = ?") + ofClass, params).toInt() == 0)
        return SetterGap::SubjectTeachers;
    return SetterGap::None;
}

// Reads the classes first and then the divisions of the whole year, and joins the two in memory by
// class id, which saves a query per class.
QVector<LayoutClass> layoutClasses(db::Database& database, int yearId, int classId)
{
    QVector<LayoutClass> classes;
    {
        // The enclosing block ends this query before the next one opens. Missing week days or
        // periods read as 0.
        QSqlQuery rows = classId > 0
                             ? database.exec(QStringLiteral("SELECT nclassid, sclassname, COALESCE(weekdays, 0), COALESCE(nperiods, 0) "
                                                            "FROM Classes WHERE nclassid = ?"),
                                             {classId})
                             : database.exec(QStringLiteral("SELECT nclassid, sclassname, COALESCE(weekdays, 0), COALESCE(nperiods, 0) "
                                                            "FROM Classes ORDER BY nclassid"));
        while (rows.next())
            classes << LayoutClass{rows.value(0).toInt(), rows.value(1).toString().trimmed(), rows.value(2).toInt(), {},
                                   rows.value(3).toInt()};
    }
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT classid, divisionid FROM ClassDivision WHERE nyearid = ? ORDER BY classid, divisionid"), {yearId});
    // Filled in division order by the query, so each list is already sorted. A class without
    // divisions gets an empty list below and still stays in the result.
    QHash<int, QStringList> divisions;
    while (rows.next())
        divisions[rows.value(0).toInt()] << rows.value(1).toString().trimmed();
    for (LayoutClass& laid : classes)
        laid.divisions = divisions.value(laid.classId);
    return classes;
}

namespace {

// The group whose class subjects a division takes: its own when the class has
// rows for it, else the rows without a group.
int subjectGroup(db::Database& database, int yearId, int classId, const QString& division)
{
    // A division whose group is NULL reads as 0, the number under which ungrouped class subjects
    // are stored.
    const int group = database
                          .scalar(QStringLiteral("SELECT ngroupid FROM ClassDivision WHERE nyearid = ? AND classid = ? "
                                                 "AND divisionid = ?"),
                                  {yearId, classId, division})
                          .toInt();
    if (group == 0)
        return 0;
    // The choice is all or nothing. A division in group 3 takes the rows of group 0 when the class
    // has none under 3, but with even one row under 3 it sees none of the ungrouped ones.
    const int rows = database
                         .scalar(QStringLiteral("SELECT count(*) FROM ClassSubjects WHERE nyearid = ? AND nclassid = ? "
                                                "AND ngroupid = ?"),
                                 {yearId, classId, group})
                         .toInt();
    return rows > 0 ? group : 0;
}

} // namespace

// The ordering expression depends on the database dialect and is put into the text, since an
// expression cannot be bound as a parameter. Equal names are ordered by subject id to keep the
// list stable.
QStringList classSubjectNames(db::Database& database, int yearId, int classId, const QString& division)
{
    return database.firstColumnTexts(
        QStringLiteral("SELECT s.ssubjectname FROM ClassSubjects cs JOIN Subjects s ON s.nsubjectid = cs.nsubjectid "
                       "WHERE cs.nclassid = ? AND cs.nyearid = ? AND cs.ngroupid = ? ORDER BY %1, s.nsubjectid")
            .arg(database.dialect().nameOrder(QStringLiteral("s.ssubjectname"))),
        {classId, yearId, subjectGroup(database, yearId, classId, division)});
}

// Finds the subject by its full name, expands it into its sub-subjects and looks up one teacher
// for each. The entries come in order of sub-subject id, one per sub-subject whether or not it has
// a teacher.
QVector<TeacherEntry> pickedSubjectEntries(db::Database& database, int yearId, int classId, const QString& division,
                                           const QString& subjectName)
{
    QVector<TeacherEntry> entries;
    QSqlQuery subject = database.exec(
        QStringLiteral("SELECT nsubjectid, COALESCE(sshortname, ssubjectname) FROM Subjects "
                       "WHERE name_key(rtrim(ssubjectname)) = name_key(rtrim(?)) ORDER BY nsubjectid"),
        {subjectName});
    // An unknown name gives an empty list. If several subjects match, the one with the lowest id
    // is taken.
    if (!subject.next())
        return entries;
    const int subjectId = subject.value(0).toInt();
    const QString ownShortName = subject.value(1).toString().trimmed();
    QVector<QPair<int, QString>> subs;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT nsubjectid, COALESCE(sshortname, ssubjectname) FROM Subjects WHERE nMainId = ? ORDER BY nsubjectid"),
        {subjectId});
    while (rows.next())
        subs << qMakePair(rows.value(0).toInt(), rows.value(1).toString().trimmed());
    // Standing in as its own only part, a subject without sub-subjects goes through the same
    // teacher lookup.
    if (subs.isEmpty())
        subs << qMakePair(subjectId, ownShortName);
    for (const auto& [id, shortName] : subs) {
        // Only the first row is used, so with several teachers for one sub-subject the lowest
        // tempid is chosen.
        QSqlQuery teacher = database.exec(
            QStringLiteral("SELECT ts.tempid, e.Short_Name FROM TeacherSubjects ts "
                           "JOIN Employee e ON %1 "
                           "WHERE ts.nsubjectid = ? AND ts.nclassid = ? AND ts.divisionid = ? AND ts.nyearid = ? "
                           "ORDER BY ts.tempid")
                .arg(staff::namesEmployeeSql(database.dialect(), QStringLiteral("ts.tempid"), QStringLiteral("e.Emp_Code"))),
            {id, classId, division, yearId});
        if (teacher.next()) {
            QString teacherShort = teacher.value(1).toString().trimmed();
            // A teacher without a short name is shown by the code, so the cell does not look as if
            // it had no teacher.
            if (teacherShort.isEmpty())
                teacherShort = teacher.value(0).toString();
            entries << TeacherEntry{CellEntry{shortName, teacherShort}, teacher.value(0).toString()};
        } else {
            // The picked name is used here, not the sub-subject's short name. A subject with two
            // sub-subjects, one of them taught, gives one entry with short name and teacher and
            // one with the full name and no teacher or code.
            entries << TeacherEntry{CellEntry{subjectName.trimmed(), QString()}, QString()};
        }
    }
    return entries;
}

// The name may be the full or the short one, which is why it is bound twice.
std::optional<int> weeklyMaximum(db::Database& database, int yearId, int classId, const QString& division,
                                 const QString& subjectName)
{
    QSqlQuery row = database.exec(
        QStringLiteral("SELECT cs.hoursperweek FROM ClassSubjects cs JOIN Subjects s ON s.nsubjectid = cs.nsubjectid "
                       "WHERE cs.nclassid = ? AND cs.nyearid = ? AND cs.ngroupid = ? "
                       "AND (name_key(rtrim(s.ssubjectname)) = name_key(rtrim(?)) OR name_key(rtrim(s.sshortname)) = name_key(rtrim(?)))"),
        {classId, yearId, subjectGroup(database, yearId, classId, division), subjectName, subjectName});
    // No row and a NULL figure both give no value, which differs from a stored 0: that is returned
    // as a maximum of 0.
    if (!row.next() || row.value(0).isNull())
        return std::nullopt;
    return int(std::lround(row.value(0).toDouble()));
}

// Matches the short name only; a subject stored without one is not found here, not even by its
// full name.
QVector<SubjectTeacher> subjectTeachers(db::Database& database, int yearId, int classId, const QString& division,
                                        const QString& subjectShortName)
{
    QVector<SubjectTeacher> teachers;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT e.Short_Name, ts.tempid, COALESCE(ts.nmax, 0) FROM TeacherSubjects ts "
                       "JOIN Subjects s ON s.nsubjectid = ts.nsubjectid "
                       "JOIN Employee e ON %1 "
                       "WHERE ts.nclassid = ? AND ts.divisionid = ? AND ts.nyearid = ? "
                       "AND name_key(rtrim(s.sshortname)) = name_key(rtrim(?)) ORDER BY ts.tempid")
            .arg(staff::namesEmployeeSql(database.dialect(), QStringLiteral("ts.tempid"), QStringLiteral("e.Emp_Code"))),
        {classId, division, yearId, subjectShortName});
    while (rows.next()) {
        const QString shortName = rows.value(0).toString().trimmed();
        // Teachers without a short name are left out of this list, whereas pickedSubjectEntries
        // shows them by code.
        if (!shortName.isEmpty())
            teachers << SubjectTeacher{shortName, rows.value(1).toString(), rows.value(2).toDouble()};
    }
    return teachers;
}

// Works in two passes: the subjects with their hours first, then the sub-subjects of each. The
// subject's own name is added in the first pass, so it is always the first of shortNames.
QVector<DivisionSubject> divisionSubjects(db::Database& database, int yearId, int classId, const QString& division)
{
    QVector<DivisionSubject> loads;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT cs.nsubjectid, COALESCE(s.sshortname, s.ssubjectname), cs.hoursperweek FROM ClassSubjects cs "
                       "JOIN Subjects s ON s.nsubjectid = cs.nsubjectid "
                       "WHERE cs.nclassid = ? AND cs.nyearid = ? AND cs.ngroupid = ? ORDER BY cs.nsubjectid"),
        {classId, yearId, subjectGroup(database, yearId, classId, division)});
    while (rows.next()) {
        DivisionSubject subject;
        // Hours are rounded to whole periods, as in weeklyMaximum, so 2.5 counts as 3; NULL hours
        // become 0.
        subject.load = SubjectLoad{rows.value(0).toInt(), rows.value(1).toString().trimmed(),
                                   int(std::lround(rows.value(2).toDouble())), 0, {}, 0};
        subject.shortNames << subject.load.shortName;
        loads << subject;
    }
    for (DivisionSubject& subject : loads) {
        QSqlQuery subs = database.exec(
            QStringLiteral("SELECT COALESCE(sshortname, ssubjectname) FROM Subjects WHERE nMainId = ? ORDER BY nsubjectid"),
            {subject.load.subjectId});
        while (subs.next())
            subject.shortNames << subs.value(0).toString().trimmed();
    }
    return loads;
}

// Stores the lessons in the order given, with nSeq counting from 1 so that the order can be
// restored on reading.
void keepLeftOut(db::Database& database, const QVector<LeftOutLesson>& lessons)
{
    db::fillWorkTable(database, QStringLiteral("tmpLeftOutPeriods"), [&](qint64 session) {
        db::PreparedStatement insert = database.prepare(
            QStringLiteral("INSERT INTO tmpLeftOutPeriods (nSessionId, nSeq, SubId, nclassid, sclassname, divisionid, "
                           "sSubject, nMissing, sReason) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Counted inside the fill, so a fill that is run again starts from one again.
        int sequence = 0;
        for (const LeftOutLesson& lesson : lessons) {
            // A class left out whole (no divisions or no week days) has no division: kept as blank.
            const QString division = lesson.division.isNull() ? QStringLiteral("") : lesson.division;
            insert.exec({session, ++sequence, lesson.subjectId, lesson.classId, lesson.className, division,
                         lesson.subject, lesson.missing, lesson.reason});
        }
    });
}

int keptLeftOutCount(db::Database& database)
{
    return database
        .scalar(QStringLiteral("SELECT count(*) FROM tmpLeftOutPeriods WHERE nSessionId = ?"), {db::sessionId(database)})
        .toInt();
}

} // namespace timetable
