#include "students/drop_outs.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "students/shown_students.h"
#include "students/student_class.h"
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

DropOutSave SaveDropOut(db::Database& database, int yearId, int classId, const QString& division, const QString& admnNo,
                        const DropOutEntry& entry, const QString& shownFirstName)
{
    return db::runInTransaction(database, [&]() -> DropOutSave {
        // The number first, as the pupil's deletion holds it before his rows.
        // A number no pupil holds now is told below, as a student no longer
        // on record.
        refuseReplacedHeldStudents(database, {{admnNo, shownFirstName}}, QStringLiteral("the drop-out is not saved."));
        // The student's row of the year is held first, as the class steps
        // (promotion, another division, transfer) and a deletion or a
        // renumbering of the student hold it: the one waits for the other's
        // commit, and what is read below is what it left.
        lockPlacementsOfYear(database, {admnNo}, yearId);
        const QVariantList found =
            database
                .firstRow(QStringLiteral("SELECT s.sactive, c.promoted, CASE WHEN EXISTS (SELECT 1 FROM DropOut d"
                                         " WHERE d.sAdmnNo = s.sAdmnNo AND d.nClassID = ? AND d.cDiv = ?) THEN 1 ELSE 0 END"
                                         " FROM Students s JOIN StudentClass c ON c.sadmnno = s.sAdmnNo"
                                         " WHERE s.sAdmnNo = ? AND c.nYearID = ? AND c.nclassid = ? AND c.cdivisionid = ?"),
                          {classId, division, admnNo, yearId, classId, division})
                .value_or(QVariantList{});
        // A student still on the roll there is dropped out; one whose
        // drop-out from there is recorded has it corrected while his row of
        // the year stands there. Any other is left as he is, and told why.
        const bool onRoll = found.value(0).toString() == QLatin1String("Y") && found.value(1).toString() == QLatin1String("N");
        const bool recorded = found.value(2).toInt() != 0;
        if (!onRoll && !recorded)
            return {whyNotListed(database, admnNo, yearId, classId, division)};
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
        return {};
    });
}

} // namespace students
