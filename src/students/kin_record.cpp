#include "students/kin_record.h"

#include "platform/db/database.h"
#include "shell/mod_main.h"
#include "students/record_values.h"

namespace students {

namespace v = values;

void KinDet::updateRow(const QVariant& admnNo, const QString& kinPlace)
{
    modMain::gcnMain().exec(
        QStringLiteral("UPDATE KinDetails SET kname=?, sclassname=?, divname=?, kinsadmnno=?, srelation=? "
                       "WHERE sadmnno=? AND kinstatus=?"),
        {v::textOrNull(KName), v::textOrNull(KClass), v::textOrNull(KDiv), v::textOrNull(KAdmnno),
         v::textOrNull(KRelation), v::text(admnNo), kinPlace});
}

void KinDet::insertRow(const QVariant& admnNo, const QString& kinPlace)
{
    modMain::gcnMain().exec(
        QStringLiteral("INSERT INTO KinDetails(sadmnno,kname,sclassname,divname,kinsadmnno,srelation,kinstatus) "
                       "VALUES (?,?,?,?,?,?,?)"),
        {v::text(admnNo), v::textOrNull(KName), v::textOrNull(KClass), v::textOrNull(KDiv),
         v::textOrNull(KAdmnno), v::textOrNull(KRelation), kinPlace});
}

RecordResult KinDet::UpdateKin(const QVariant& admnNo, const QString& kinPlace)
{
    return runShowingFailure(RecordResult::UpdateFailed, [&] { updateRow(admnNo, kinPlace); });
}

RecordResult KinDet::InsertKin(const QVariant& admnNo, const QString& kinPlace)
{
    return runShowingFailure(RecordResult::InsertFailed, [&] { insertRow(admnNo, kinPlace); });
}

RecordResult KinDet::FindKin(const QVariant& admnNo)
{
    (void)admnNo;
    return RecordResult();
}

} // namespace students
