#include "students/kin_record.h"

#include "platform/db/database.h"
#include "students/record_values.h"

#include <QSqlQuery>

namespace students {

namespace v = values;

void KinDet::updateRow(db::Database& database, const QVariant& admnNo, const QString& kinPlace)
{
    database.exec(
        QStringLiteral("UPDATE KinDetails SET kname=?, sclassname=?, divname=?, kinsadmnno=?, srelation=? "
                       "WHERE sadmnno=? AND kinstatus=?"),
        {v::textOrNull(KName), v::textOrNull(KClass), v::textOrNull(KDiv), v::textOrNull(KAdmnno),
         v::textOrNull(KRelation), v::text(admnNo), kinPlace});
}

void KinDet::insertRow(db::Database& database, const QVariant& admnNo, const QString& kinPlace)
{
    database.exec(
        QStringLiteral("INSERT INTO KinDetails(sadmnno,kname,sclassname,divname,kinsadmnno,srelation,kinstatus) "
                       "VALUES (?,?,?,?,?,?,?)"),
        {v::text(admnNo), v::textOrNull(KName), v::textOrNull(KClass), v::textOrNull(KDiv),
         v::textOrNull(KAdmnno), v::textOrNull(KRelation), kinPlace});
}

RecordResult KinDet::UpdateKin(db::Database& database, const QVariant& admnNo, const QString& kinPlace)
{
    return runShowingFailure(RecordResult::UpdateFailed, [&] { updateRow(database, admnNo, kinPlace); });
}

RecordResult KinDet::InsertKin(db::Database& database, const QVariant& admnNo, const QString& kinPlace)
{
    return runShowingFailure(RecordResult::InsertFailed, [&] { insertRow(database, admnNo, kinPlace); });
}

RecordResult KinDet::FindKin(const QVariant& admnNo)
{
    (void)admnNo;
    return RecordResult();
}

std::optional<KinStudent> findKinStudent(db::Database& database, const QString& typedNumber, int yearId)
{
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT Students.sfirstname || ' ' || COALESCE(Students.smiddlename, ' ') || ' ' || "
                       "COALESCE(Students.slastname, ' ') || ' ' || COALESCE(Students.sinitials, ' ') AS Name, "
                       "Classes.sClassName, StudentClass.cdivisionid, Students.sadmnno FROM Students INNER JOIN "
                       "StudentClass ON Students.sadmnno = StudentClass.sadmnno INNER JOIN Classes ON "
                       "StudentClass.nclassid = Classes.nClassid WHERE ltrim(Students.sadmnno, '0') = ltrim(?, '0') "
                       "ORDER BY CASE WHEN StudentClass.nYearID = ? THEN 0 ELSE 1 END, StudentClass.nYearID DESC "
                       "LIMIT 1"),
        {typedNumber, yearId});
    if (!query.next())
        return std::nullopt;
    return KinStudent{query.value(3).toString(), query.value(0).toString(), query.value(1).toString(),
                      query.value(2).toString().trimmed()};
}

} // namespace students
