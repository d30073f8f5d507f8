#include "timetable/arrangement_lookups.h"

#include "platform/db/database.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace timetable {

QVector<FirstPeriodWish> firstPeriodWishes(db::Database& database, int yearId, int classId)
{
    QVector<FirstPeriodWish> wishes;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT ct.cdivisionId, COALESCE(s.sshortname, s.ssubjectname), cs.hoursperweek "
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
    while (rows.next())
        wishes << FirstPeriodWish{rows.value(0).toString().trimmed(), rows.value(1).toString().trimmed(),
                                  std::min(6, int(std::lround(rows.value(2).toDouble())))};
    return wishes;
}

bool classTeacherTakesFirst(db::Database& database, int yearId, int classId)
{
    return database
               .scalar(QStringLiteral("SELECT count(*) FROM ClassTeacher WHERE nClassId = ? AND nyearid = ? AND assign1st = 'Y'"),
                       {classId, yearId})
               .toInt()
           > 0;
}

QVector<ClassSubjectInfo> classSubjectInfo(db::Database& database, int yearId, int classId)
{
    QVector<ClassSubjectInfo> subjects;
    QHash<int, int> indexOf;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT cs.nsubjectid, COALESCE(s.sshortname, s.ssubjectname), cs.doubleperiods, cs.doublenos, "
                       "s.lastperiod, s.activity FROM ClassSubjects cs JOIN Subjects s ON s.nsubjectid = cs.nsubjectid "
                       "WHERE cs.nclassid = ? AND cs.nyearid = ? ORDER BY cs.nsubjectid, cs.ngroupid"),
        {classId, yearId});
    while (rows.next()) {
        const int id = rows.value(0).toInt();
        if (indexOf.contains(id))
            continue;
        ClassSubjectInfo info;
        info.shortName = rows.value(1).toString().trimmed();
        info.shortNames << info.shortName;
        info.doublePeriods = rows.value(2).toInt() != 0;
        info.doubles = info.doublePeriods ? rows.value(3).toInt() : 0;
        info.lastPeriod = rows.value(4).toInt() != 0;
        info.activity = rows.value(5).toInt() != 0;
        indexOf.insert(id, int(subjects.size()));
        subjects << info;
    }
    QSqlQuery subs = database.exec(
        QStringLiteral("SELECT nMainId, COALESCE(sshortname, ssubjectname) FROM Subjects WHERE nMainId <> 0 ORDER BY nsubjectid"));
    while (subs.next()) {
        const auto found = indexOf.constFind(subs.value(0).toInt());
        if (found != indexOf.constEnd())
            subjects[*found].shortNames << subs.value(1).toString().trimmed();
    }
    return subjects;
}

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
