#include "academic/class_year_tables.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace academic {

db::BoundQuery classDivisionNamesQuery()
{
    // The key (year, class, division) lists each division once.
    return {QStringLiteral("SELECT divisionid FROM ClassDivision WHERE nyearid = ? AND classid = ? ORDER BY divisionid"),
            {0, 0}};
}

QVector<StoredClassDivision> classDivisionsOf(db::Database& database, int yearId, int classId)
{
    QVector<StoredClassDivision> found;
    QSqlQuery rows = database.exec(QStringLiteral("SELECT CD.divisionid, CD.ngroupid, G.sgroupname "
                                                  "FROM ClassDivision CD "
                                                  "LEFT JOIN Groups G ON G.ngroupid = CD.ngroupid "
                                                  "WHERE CD.classid = ? AND CD.nyearid = ? "
                                                  "ORDER BY CD.divisionid"),
                                   {classId, yearId});
    while (rows.next())
        found.push_back({rows.value(0).toString(), rows.value(1).toInt(), rows.value(2).toString()});
    return found;
}

void replaceClassDivisions(db::Database& database, int yearId, int classId, const QVector<ClassDivisionRow>& rows)
{
    db::runInTransaction(database, [&] {
        // One save of a class's divisions at a time: a second workstation waits,
        // then replaces what the first stored.
        db::lockName(database, QStringLiteral("ClassDivision.%1-%2").arg(yearId).arg(classId));
        database.exec(QStringLiteral("DELETE FROM ClassDivision WHERE classid = ? AND nyearid = ?"), {classId, yearId});
        if (!rows.isEmpty()) {
            db::PreparedStatement insert = database.prepare(
                QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (?, ?, ?, ?)"));
            for (const ClassDivisionRow& row : rows)
                insert.exec({yearId, classId, row.division, row.groupId});
        }
        database.announceChange(QStringLiteral("ClassDivision"));
    });
}

QVector<StoredClassSubject> classSubjectsOf(db::Database& database, int yearId, int classId, int groupId)
{
    QVector<StoredClassSubject> found;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT CS.nsubjectid, SB.ssubjectname, CS.hoursperweek, CS.doubleperiods, CS.doublenos, "
                       "CS.afterbreak, CS.nWhichBreak, CS.IsMust FROM ClassSubjects CS "
                       "INNER JOIN Subjects SB ON CS.nsubjectid = SB.nsubjectid "
                       "WHERE CS.nclassid = ? AND CS.ngroupid = ? AND CS.nyearid = ? ORDER BY CS.nsubjectid"),
        {classId, groupId, yearId});
    while (rows.next()) {
        const ClassSubjectRow row{rows.value(0).toInt(),      rows.value(2).toDouble(),
                                  rows.value(3).toInt() != 0, rows.value(4).toInt(),
                                  rows.value(5).toInt() != 0, rows.value(6).toInt(),
                                  rows.value(7).toInt() != 0};
        found.push_back({row, rows.value(1).toString()});
    }
    return found;
}

void replaceClassSubjects(db::Database& database, int yearId, int classId, int groupId,
                          const QVector<ClassSubjectRow>& rows)
{
    db::runInTransaction(database, [&] {
        // One save of a class's subjects at a time: a second workstation waits,
        // then replaces what the first stored.
        db::lockName(database, QStringLiteral("ClassSubjects.%1-%2-%3").arg(yearId).arg(classId).arg(groupId));
        database.exec(QStringLiteral("DELETE FROM ClassSubjects WHERE nclassid = ? AND ngroupid = ? AND nyearid = ?"),
                      {classId, groupId, yearId});
        if (!rows.isEmpty()) {
            db::PreparedStatement insert =
                database.prepare(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, "
                                                "hoursperweek, doubleperiods, doublenos, afterbreak, nWhichBreak, IsMust) "
                                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            for (const ClassSubjectRow& row : rows)
                insert.exec({yearId, classId, groupId, row.subjectId, row.hoursPerWeek, row.doublePeriods ? 1 : 0,
                             row.doublePeriods ? row.doubleNos : 0, row.afterBreak ? 1 : 0,
                             row.afterBreak ? row.whichBreak : 0, row.isMust ? 1 : 0});
        }
        database.announceChange(QStringLiteral("ClassSubjects"));
    });
}

void deleteClassYearRows(db::Database& database, int classId, int yearId)
{
    db::runInTransaction(database, [&] {
        database.exec(QStringLiteral("DELETE FROM ClassDivision WHERE classid = ? AND nyearid = ?"), {classId, yearId});
        database.exec(QStringLiteral("DELETE FROM ClassSubjects WHERE nclassid = ? AND nyearid = ?"), {classId, yearId});
        database.announceChange(QStringLiteral("ClassDivision"));
        database.announceChange(QStringLiteral("ClassSubjects"));
    });
}

} // namespace academic
