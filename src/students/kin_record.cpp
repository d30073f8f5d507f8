#include "students/kin_record.h"

#include "shell/dbase.h"
#include "students/record_values.h"

namespace students {

namespace v = values;

RecordResult KinDet::UpdateKin(const QVariant& admnNo, const QString& kinPlace)
{
    try {
        const bool stored = shell::dBase().ExecQuery(
            QStringLiteral("UPDATE KinDetails SET kname=?, sclassname=?, divname=?, kinsadmnno=?, srelation=? "
                           "WHERE sadmnno=? AND kinstatus=?"),
            {v::textOrNull(KName), v::textOrNull(KClass), v::textOrNull(KDiv), v::textOrNull(KAdmnno),
             v::textOrNull(KRelation), v::text(admnNo), kinPlace});
        return stored ? RecordResult() : RecordResult::error(RecordResult::UpdateFailed);
    } catch (const std::exception&) {
        return RecordResult::error(RecordResult::UpdateFailed);
    }
}

RecordResult KinDet::InsertKin(const QVariant& admnNo, const QString& kinPlace)
{
    try {
        const bool stored = shell::dBase().ExecQuery(
            QStringLiteral("INSERT INTO KinDetails(sadmnno,kname,sclassname,divname,kinsadmnno,srelation,kinstatus) "
                           "VALUES (?,?,?,?,?,?,?)"),
            {v::text(admnNo), v::textOrNull(KName), v::textOrNull(KClass), v::textOrNull(KDiv),
             v::textOrNull(KAdmnno), v::textOrNull(KRelation), kinPlace});
        return stored ? RecordResult() : RecordResult::error(RecordResult::InsertFailed);
    } catch (const std::exception&) {
        return RecordResult::error(RecordResult::InsertFailed);
    }
}

RecordResult KinDet::FindKin(const QVariant& admnNo)
{
    (void)admnNo;
    return RecordResult();
}

} // namespace students
