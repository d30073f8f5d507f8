#include "academic/class_year_tables.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace academic {

void replaceClassDivisions(db::Database& database, int yearId, int classId, const QVector<ClassDivisionRow>& rows)
{
    db::Transaction transaction(database);
    database.exec(QStringLiteral("DELETE FROM ClassDivision WHERE classid = ? AND nyearid = ?"), {classId, yearId});
    if (!rows.isEmpty()) {
        db::PreparedStatement insert = database.prepare(
            QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (?, ?, ?, ?)"));
        for (const ClassDivisionRow& row : rows)
            insert.exec({yearId, classId, row.division, row.groupId});
    }
    transaction.commit();
}

void replaceClassSubjects(db::Database& database, int yearId, int classId, int groupId,
                          const QVector<ClassSubjectRow>& rows)
{
    db::Transaction transaction(database);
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
    transaction.commit();
}

void deleteClassYearRows(db::Database& database, int classId, int yearId)
{
    db::Transaction transaction(database);
    database.exec(QStringLiteral("DELETE FROM ClassDivision WHERE classid = ? AND nyearid = ?"), {classId, yearId});
    database.exec(QStringLiteral("DELETE FROM ClassSubjects WHERE nclassid = ? AND nyearid = ?"), {classId, yearId});
    transaction.commit();
}

} // namespace academic
