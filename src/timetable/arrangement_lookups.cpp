/*
 * Answers the timetable's questions about a class from the database: its subjects and hours, their
 * teachers, the teaching groups and the breaks. Two functions also write: SetFirstPeriod fills
 * TempSelect and writeAlternativeSlots fills TempSubjects, both through db::fillWorkTable and
 * under a session number. The free functions keep nothing between calls, so each call reads the
 * tables afresh. SubjectNames works in memory on a list of ClassSubjectInfo, the kind
 * divisionSubjectInfo builds, and leads a sub-subject's name back to its main subject.
 */
#include "timetable/arrangement_lookups.h"

#include "platform/db/database.h"
#include "platform/db/work_tables.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace timetable {

// Finds the subjects that a class teacher marked for the first period also teaches in that same
// division. A sub-subject has its weekly hours looked up under its main subject. It drops out if
// either of the two is an activity or a last-period subject.
QVector<FirstPeriodWish> firstPeriodWishes(db::Database& database, int yearId, int classId)
{
    QVector<FirstPeriodWish> wishes;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT ct.cdivisionId, COALESCE(s.sshortname, s.ssubjectname), cs.hoursperweek, ts.nsubjectid "
                       "FROM ClassTeacher ct "
                       "JOIN TeacherSubjects ts ON ts.nclassid = ct.nClassId AND ts.divisionid = ct.cdivisionId "
                       "AND ts.tempid = ct.tempID AND ts.nyearid = ct.nyearid "
                       "JOIN Subjects s ON s.nsubjectid = ts.nsubjectid "
                       "JOIN ClassSubjects cs ON cs.nclassid = ct.nClassId AND cs.nyearid = ct.nyearid "
                       "AND cs.nsubjectid = CASE WHEN s.nMainId <> 0 THEN s.nMainId ELSE s.nsubjectid END "
                       "JOIN Subjects m ON m.nsubjectid = cs.nsubjectid "
                       "WHERE ct.assign1st = 'Y' AND ct.nClassId = ? AND ct.nyearid = ? "
                       "AND COALESCE(s.activity, 0) <> 1 AND COALESCE(s.lastperiod, 0) <> 1 "
                       "AND COALESCE(m.activity, 0) <> 1 AND COALESCE(m.lastperiod, 0) <> 1 "
                       "ORDER BY ts.nsubjectid, ct.cdivisionId"),
        {classId, yearId});
    // The days are the weekly hours rounded, with 6 as the ceiling: 3.5 hours give 4 days and 7.5
    // give 6. The unrounded hours are kept beside them. Null hours read as 0 and give no days.
    while (rows.next())
        wishes << FirstPeriodWish{rows.value(0).toString().trimmed(), rows.value(1).toString().trimmed(),
                                  std::min(6, int(std::lround(rows.value(2).toDouble()))), rows.value(3).toInt(),
                                  rows.value(2).toDouble()};
    return wishes;
}

QVector<FirstPeriodWish> SetFirstPeriod(db::Database& database, int yearId, int classId)
{
    // The wishes are read before the fill starts, so a fill that is run again writes the same
    // rows.
    const QVector<FirstPeriodWish> wishes = firstPeriodWishes(database, yearId, classId);
    db::fillWorkTable(database, QStringLiteral("TempSelect"), [&](qint64 session) {
        db::PreparedStatement insert = database.prepare(QStringLiteral(
            "INSERT INTO TempSelect (nSessionId, nSNo, nclassid, nsubjectid, sshortname, hoursperweek, cDivisionID) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)"));
        // Each wish gets one row per day, numbered from 1 anew: a wish of 3 days writes rows 1, 2
        // and 3, and one of 0 days writes none.
        for (const FirstPeriodWish& wish : wishes)
            for (int k = 1; k <= wish.days; ++k)
                insert.exec({session, k, classId, wish.subjectId, wish.shortName, wish.hours, wish.division});
    });
    return wishes;
}

// One marked class teacher in any division of the class is enough.
bool classTeacherTakesFirst(db::Database& database, int yearId, int classId)
{
    return database
               .scalar(QStringLiteral("SELECT count(*) FROM ClassTeacher WHERE nClassId = ? AND nyearid = ? AND assign1st = 'Y'"),
                       {classId, yearId})
               .toInt()
           > 0;
}

DivisionSubjects divisionSubjectInfo(db::Database& database, int yearId, int classId)
{
    // A division takes its group's subjects; the class's subjects without a
    // group only when its group has none (as the generator deals them out).
    const QString sql = QStringLiteral(
        "SELECT cd.classid, cd.divisionid, cs.nsubjectid, COALESCE(s.sshortname, s.ssubjectname), cs.hoursperweek, "
        "cs.doubleperiods, cs.doublenos, s.lastperiod, s.activity "
        "FROM ClassDivision cd JOIN ClassSubjects cs ON cs.nclassid = cd.classid AND cs.nyearid = cd.nyearid "
        "JOIN Subjects s ON s.nsubjectid = cs.nsubjectid "
        "WHERE cd.nyearid = ? AND (cs.ngroupid = cd.ngroupid OR (cs.ngroupid = 0 AND NOT EXISTS (SELECT 1 FROM ClassSubjects g "
        "WHERE g.nclassid = cd.classid AND g.nyearid = cd.nyearid AND g.ngroupid = cd.ngroupid)))");
    // Kept apart from the query because the class filter has to go between the WHERE conditions
    // and the ORDER BY. The filter binds to the whole condition since the OR above stands in
    // brackets.
    const QString order = QStringLiteral(" ORDER BY cd.classid, cd.divisionid, cs.nsubjectid");
    // A classId of zero or less reads every class of the year.
    QSqlQuery rows = classId > 0 ? database.exec(sql + QStringLiteral(" AND cd.classid = ?") + order, {yearId, classId})
                                 : database.exec(sql + order, {yearId});
    DivisionSubjects subjects;
    while (rows.next()) {
        ClassSubjectInfo info;
        info.subjectId = rows.value(2).toInt();
        info.shortName = rows.value(3).toString().trimmed();
        // The subject's own name goes in first; the names of its sub-subjects are added after it
        // further down.
        info.shortNames << info.shortName;
        info.periods = int(std::lround(rows.value(4).toDouble()));
        info.doublePeriods = rows.value(5).toInt() != 0;
        // The number of doubles counts only when the subject is marked for double periods: a
        // stored 2 without the mark becomes 0.
        info.doubles = info.doublePeriods ? rows.value(6).toInt() : 0;
        info.lastPeriod = rows.value(7).toInt() != 0;
        info.activity = rows.value(8).toInt() != 0;
        // The key is class and trimmed division, so lookups need the division trimmed as well.
        // Each list is in order of subject number, as the query sorts it.
        subjects[qMakePair(rows.value(0).toInt(), rows.value(1).toString().trimmed())] << info;
    }
    // Collects the sub-subjects' names under the number of their main subject. They are read for
    // the whole school at once, so the loop below needs no query per subject.
    QHash<int, QStringList> subsOf;
    QSqlQuery subs = database.exec(
        QStringLiteral("SELECT nMainId, COALESCE(sshortname, ssubjectname) FROM Subjects WHERE nMainId <> 0 ORDER BY nsubjectid"));
    while (subs.next())
        subsOf[subs.value(0).toInt()] << subs.value(1).toString().trimmed();
    // The references let the names be added in place. value() returns an empty list for a subject
    // without sub-subjects, which adds nothing.
    for (QVector<ClassSubjectInfo>& list : subjects)
        for (ClassSubjectInfo& info : list)
            info.shortNames << subsOf.value(info.subjectId);
    return subjects;
}

// Maps every name, main or sub, to its subject's position in the list. The first subject to bring
// a name keeps it: if subjects 0 and 1 both carry "Phy", the name leads to 0.
SubjectNames::SubjectNames(const QVector<ClassSubjectInfo>& subjects) : m_subjects(subjects)
{
    for (int i = 0; i < subjects.size(); ++i)
        for (const QString& name : subjects[i].shortNames)
            if (!m_index.contains(name))
                m_index.insert(name, i);
}

// With "Phy" listed under "Sci", "Phy" gives "Sci" and "Sci" gives itself. A name not in the index
// comes back unchanged.
QString SubjectNames::mainOf(const QString& shortName) const
{
    const auto found = m_index.constFind(shortName);
    return found == m_index.constEnd() ? shortName : m_subjects[*found].shortName;
}

// A sub-subject's name works here too, as both kinds share one index. The result is null for an
// unknown name; otherwise it points into m_subjects and must not be used after that list changes
// or is gone.
const ClassSubjectInfo* SubjectNames::info(const QString& mainName) const
{
    const auto found = m_index.constFind(mainName);
    return found == m_index.constEnd() ? nullptr : &m_subjects[*found];
}

bool SubjectNames::isDouble(const QString& mainName) const
{
    const ClassSubjectInfo* subject = info(mainName);
    return subject && subject->doublePeriods;
}

// Settings that are not a whole number, or are zero, are left out, so a place in the result does
// not tell which key it came from. With "4", "x" and "7" the result is 4, 7, and the 7 comes from
// break3.
QVector<int> settingsBreakColumns(db::Database& database)
{
    QVector<int> columns;
    for (const char* key : {"break1", "break2", "break3"}) {
        const QString value =
            database.scalar(QStringLiteral("SELECT SysValue FROM SysParams WHERE SysKey = ?"), {QString::fromLatin1(key)})
                .toString()
                .trimmed();
        bool number = false;
        const int column = value.toInt(&number);
        if (number && column != 0)
            columns << column;
    }
    return columns;
}

} // namespace timetable

namespace timetable {

QVector<QPair<int, QString>> subSubjects(db::Database& database)
{
    QVector<QPair<int, QString>> subjects;
    QSqlQuery rows = database.exec(QStringLiteral(
        "SELECT nsubjectid, COALESCE(sshortname, ssubjectname) FROM Subjects WHERE nMainId <> 0 ORDER BY nsubjectid"));
    while (rows.next())
        subjects << qMakePair(rows.value(0).toInt(), rows.value(1).toString().trimmed());
    return subjects;
}

// A sub-subject also passes when the class has its main subject: number 12 under main subject 5 is
// accepted if the class takes 5. This is why the subject number is bound twice.
bool CheckClassSubject(db::Database& database, int yearId, int classId, int subjectId)
{
    return database
               .scalar(QStringLiteral("SELECT count(*) FROM ClassSubjects WHERE nclassid = ? AND nyearid = ? AND "
                                      "(nsubjectid = ? OR nsubjectid = (SELECT nMainId FROM Subjects WHERE nsubjectid = ?))"),
                       {classId, yearId, subjectId, subjectId})
               .toInt()
           > 0;
}

// The hours keep their fractions here: 2.5 stays 2.5, where divisionSubjectInfo rounds it to 3
// periods.
QVector<QPair<QString, double>> LoadClassSubjectHours(db::Database& database, int yearId, int classId)
{
    QVector<QPair<QString, double>> hours;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT s.sshortname, cs.hoursperweek FROM ClassSubjects cs JOIN Subjects s ON s.nsubjectid = cs.nsubjectid "
                       "WHERE cs.nclassid = ? AND cs.nyearid = ? ORDER BY cs.nsubjectid"),
        {classId, yearId});
    while (rows.next())
        hours << qMakePair(rows.value(0).toString().trimmed(), rows.value(1).toDouble());
    return hours;
}

// TeacherSubjects has rows by division, so DISTINCT lists a teacher who takes the subject in
// several divisions once. Teachers without an Emp_Master row are dropped by the join.
QVector<QPair<QString, QString>> classSubjectTeachers(db::Database& database, int yearId, int classId, int subjectId)
{
    QVector<QPair<QString, QString>> teachers;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT DISTINCT ts.tempid, m.tshortname FROM TeacherSubjects ts JOIN Emp_Master m ON m.tempid = ts.tempid "
                       "WHERE ts.nclassid = ? AND ts.nsubjectid = ? AND ts.nyearid = ? ORDER BY ts.tempid"),
        {classId, subjectId, yearId});
    while (rows.next())
        teachers << qMakePair(rows.value(0).toString(), rows.value(1).toString().trimmed());
    return teachers;
}

// Gives for each subject all subject and teacher pairs of the groups it belongs to, its own pair
// among them. If a group holds Hin with T1 and Fre with T2, both "Hin" and "Fre" lead to both
// pairs.
QHash<QString, QVector<GroupPair>> classGroupPairs(db::Database& database, int classId)
{
    QMap<int, QVector<GroupPair>> members;
    QMap<int, QStringList> subjectsOf;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT g.nGroupNo, s.sshortname, m.tshortname, m.tempid FROM TeacherGroup g "
                       "JOIN Subjects s ON s.nsubjectid = g.nSubjectID JOIN Emp_Master m ON m.tempid = g.tEmpID "
                       "WHERE g.nClassID = ? AND s.sshortname IS NOT NULL AND m.tshortname IS NOT NULL "
                       "ORDER BY g.nGroupNo, g.nSubjectID, g.tEmpID"),
        {classId});
    while (rows.next()) {
        const int group = rows.value(0).toInt();
        const QString subject = rows.value(1).toString().trimmed();
        members[group] << GroupPair{subject, rows.value(2).toString().trimmed(), rows.value(3).toString()};
        // A subject with two teachers in one group is noted once; otherwise the group's pairs
        // would be added to it twice below.
        if (!subjectsOf[group].contains(subject))
            subjectsOf[group] << subject;
    }
    // Built only after all rows are read, when each group is complete. QMap runs through the
    // groups by number, so a subject in groups 1 and 3 lists the pairs of 1 first.
    QHash<QString, QVector<GroupPair>> pairs;
    for (auto group = subjectsOf.constBegin(); group != subjectsOf.constEnd(); ++group)
        for (const QString& subject : group.value())
            pairs[subject] << members.value(group.key());
    return pairs;
}

QSet<QString> activityShortNames(db::Database& database)
{
    QSet<QString> names;
    // A subject whose activity is null fails this test and is left out.
    QSqlQuery rows = database.exec(QStringLiteral("SELECT sshortname FROM Subjects WHERE activity <> 0"));
    while (rows.next())
        names.insert(rows.value(0).toString().trimmed());
    return names;
}

// Writes one slot for each division, weekday and given column, then sets teachers into the first
// and last columns. Two divisions, 6 days and 3 columns make 36 slots, numbered 1 to 36, and 36 is
// returned.
int writeAlternativeSlots(db::Database& database, int yearId, int classId, int weekDays, const QVector<int>& columns)
{
    int slotCount = 0;
    db::fillWorkTable(database, QStringLiteral("TempSubjects"), [&](qint64 session) {
        // A fill run again after another workstation's lock numbers from one again.
        slotCount = 0;
        QStringList divisions;
        QSqlQuery rows = database.exec(
            QStringLiteral("SELECT divisionid FROM ClassDivision WHERE classid = ? AND nyearid = ? ORDER BY divisionid"),
            {classId, yearId});
        while (rows.next())
            divisions << rows.value(0).toString().trimmed();
        // Without divisions or columns no slot is written and 0 is returned. The check also guards
        // first() and last() below, which need a column to be there.
        if (divisions.isEmpty() || columns.isEmpty())
            return;
        db::PreparedStatement insert = database.prepare(QStringLiteral(
            "INSERT INTO TempSubjects (nSessionId, id, nrow, ncol, nclassid, divisionid, nsubjectid) VALUES (?, ?, ?, ?, ?, ?, 0)"));
        for (const QString& division : divisions)
            for (int day = 1; day <= weekDays; ++day)
                for (const int column : columns) {
                    insert.exec({session, ++slotCount, day, column, classId, division});
                }
        // Only the first row is used, so of several marked class teachers the one with the lowest
        // division is set, in the first column of every division and day.
        QSqlQuery teacher = database.exec(
            QStringLiteral("SELECT tempID FROM ClassTeacher WHERE nClassId = ? AND nyearid = ? AND assign1st = 'Y' ORDER BY cdivisionId"),
            {classId, yearId});
        if (teacher.next())
            database.exec(QStringLiteral("UPDATE TempSubjects SET tempid = ? WHERE nSessionId = ? AND nclassid = ? AND ncol = ?"),
                          {teacher.value(0), session, classId, columns.first()});
        // This part comes after the class teacher's, so with a single column a last-period teacher
        // replaces the class teacher there.
        QSqlQuery last = database.exec(
            QStringLiteral("SELECT cs.nsubjectid, cs.doubleperiods FROM ClassSubjects cs JOIN Subjects s ON s.nsubjectid = cs.nsubjectid "
                           "WHERE cs.nyearid = ? AND cs.nclassid = ? AND s.lastperiod <> 0 ORDER BY cs.nsubjectid"),
            {yearId, classId});
        QVector<QPair<QVariant, bool>> lastSubjects;
        while (last.next())
            lastSubjects << qMakePair(last.value(0), last.value(1).toInt() != 0);
        for (const auto& [subjectId, doubles] : lastSubjects) {
            QSqlQuery teachers = database.exec(
                QStringLiteral("SELECT tempid FROM TeacherSubjects WHERE nsubjectid = ? AND nclassid = ? AND nyearid = ? ORDER BY tempid"),
                {subjectId, classId, yearId});
            QVariantList codes;
            while (teachers.next())
                codes << teachers.value(0);
            // Each update overwrites the one before it, so the order of the two queries decides
            // who stays: the highest teacher code of the last subject that has a teacher.
            for (const QVariant& code : codes) {
                // A double-period subject also takes the column before the last one in the list:
                // with columns 1, 4 and 8 that is 4 as well as 8. The size check keeps the index
                // from falling below zero.
                if (doubles && columns.size() > 1)
                    database.exec(QStringLiteral("UPDATE TempSubjects SET tempid = ? WHERE nSessionId = ? AND nclassid = ? AND ncol = ?"),
                                  {code, session, classId, columns[columns.size() - 2]});
                database.exec(QStringLiteral("UPDATE TempSubjects SET tempid = ? WHERE nSessionId = ? AND nclassid = ? AND ncol = ?"),
                              {code, session, classId, columns.last()});
            }
        }
    });
    return slotCount;
}

} // namespace timetable

namespace timetable {
int lastBreakAfter(db::Database& database, int classId)
{
    // max() over no rows gives null, so a class without breaks is told apart from a stored 0 and
    // gets 1.
    const QVariant last = database.scalar(QStringLiteral("SELECT max(breakafter) FROM ClassBreaks WHERE nclassid = ?"), {classId});
    return last.isNull() ? 1 : last.toInt();
}
} // namespace timetable
