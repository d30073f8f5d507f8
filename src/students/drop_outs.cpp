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

void SaveDropOut(db::Database& database, int classId, const QString& division, const QString& admnNo,
                 const DropOutEntry& entry)
{
    db::Transaction transaction(database);
    const QVariantList key{classId, division, admnNo};
    if (!database.scalar(QStringLiteral("SELECT sAdmnNo FROM DropOut WHERE nClassID = ? AND cDiv = ? AND sAdmnNo = ?"),
                         key)
             .isValid()) {
        database.exec(QStringLiteral("INSERT INTO DropOut (sAdmnNo, nClassID, cDiv, dDropOutDate, vReason)"
                                     " VALUES (?, ?, ?, ?, ?)"),
                      {admnNo, classId, division, entry.date, entry.reason});
        Student::Deactivate(database, admnNo);
    } else {
        database.exec(QStringLiteral("UPDATE DropOut SET dDropOutDate = ?, vReason = ?"
                                     " WHERE nClassID = ? AND cDiv = ? AND sAdmnNo = ?"),
                      QVariantList{entry.date, entry.reason} + key);
    }
    database.announceChange(QStringLiteral("DropOut"));
    transaction.commit();
}

} // namespace students
