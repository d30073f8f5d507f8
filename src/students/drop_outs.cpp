#include "students/drop_outs.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "students/student_record.h"

#include <QSqlQuery>

namespace students {

std::optional<DropOutEntry> FindDropOut(db::Database& database, int classId, const QString& division,
                                        const QString& admnNo)
{
    QSqlQuery existing = database.exec(
        QStringLiteral("SELECT vReason, dDropOutDate FROM DropOut WHERE nClassID = ? AND cDiv = ? AND sAdmnNo = ?"),
        {classId, division, admnNo});
    if (!existing.next())
        return std::nullopt;
    return DropOutEntry{db::toDate(existing.value(1)), existing.value(0).toString()};
}

bool SaveDropOut(db::Database& database, int yearId, int classId, const QString& division, const QString& admnNo,
                 const DropOutEntry& entry)
{
    return db::runInTransaction(database, [&] {
        // The student's row is written unchanged, which takes its lock as a
        // deletion or a renumbering of the student takes it first: the one
        // waits for the other, and this one finds the student still in the
        // class and division, or records nothing.
        if (database.execAffected(QStringLiteral("UPDATE Students SET sactive = sactive WHERE sAdmnNo = ? AND EXISTS ("
                                                 "SELECT 1 FROM StudentClass WHERE StudentClass.sadmnno = Students.sAdmnNo"
                                                 " AND StudentClass.nYearID = ? AND StudentClass.nclassid = ?"
                                                 " AND StudentClass.cdivisionid = ?)"),
                                  {admnNo, yearId, classId, division})
            == 0)
            return false;
        const QVariantList key{classId, division, admnNo};
        // The first record and the test for one are one statement: of two
        // workstations recording the same drop-out, one inserts and the other
        // finds the row and changes it.
        const int inserted = database.execAffected(
            QStringLiteral("INSERT INTO DropOut (sAdmnNo, nClassID, cDiv, dDropOutDate, vReason) VALUES (?, ?, ?, ?, ?)"
                           " ON CONFLICT (sAdmnNo, nClassID, cDiv) DO NOTHING"),
            {admnNo, classId, division, entry.date, entry.reason});
        if (inserted > 0) {
            Student::Deactivate(database, admnNo);
        } else {
            database.exec(QStringLiteral("UPDATE DropOut SET dDropOutDate = ?, vReason = ?"
                                         " WHERE nClassID = ? AND cDiv = ? AND sAdmnNo = ?"),
                          QVariantList{entry.date, entry.reason} + key);
        }
        database.announceChange(QStringLiteral("DropOut"));
        return true;
    });
}

} // namespace students
