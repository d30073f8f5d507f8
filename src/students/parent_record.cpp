#include "students/parent_record.h"

#include "platform/db/database.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"
#include "students/record_values.h"

#include <QSqlRecord>

namespace students {

namespace v = values;

qint32 Parent::NewParentId()
{
    const QVariant largest = modMain::gcnMain().scalar(QStringLiteral("SELECT MAX(nparentid) FROM Parent"));
    return largest.isNull() || !largest.isValid() ? 1 : largest.toInt() + 1;
}

bool Parent::exists(const QString& admnNo, const QString& relation)
{
    return modMain::gcnMain()
               .scalar(QStringLiteral("SELECT count(*) FROM Parent WHERE sadmnno = ? AND crelation = ?"),
                       {admnNo, relation})
               .toInt()
        > 0;
}

void Parent::insertRow(const QVariant& admnNo)
{
    const qint32 id = NewParentId();
    const QVariantList params{v::text(admnNo),          id,
                              v::textOrNull(Pname),     v::textOrNull(ResAddress),
                              v::textOrNull(Designation), v::textOrNull(OffAddress),
                              v::textOrNull(Phone),     v::textOrNull(PhoneOff),
                              v::textOrNull(Email),     v::textOrNull(Mobile),
                              v::textOrNull(Relation),  v::wholeOrNull(Profession),
                              v::textOrNull(RelWithStud), v::textOrNull(EmrContact),
                              v::decimalOrNull(Income)};
    modMain::gcnMain().exec(
        QStringLiteral("INSERT INTO Parent(sadmnno,nparentid,sparentname,sresaddress,sDesignation,soffaddress,"
                       "sphone,soffphone,semail,smobile,crelation,nprofession,sRelWithStud,sEmrContactNo,nincome) "
                       "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        params);
}

void Parent::updateRow(const QVariant& admnNo, const QString& relation)
{
    const QVariantList params{v::text(Pname),         v::textOrNull(ResAddress), v::textOrNull(Designation),
                              v::textOrNull(OffAddress), v::textOrNull(Phone),   v::textOrNull(Mobile),
                              v::textOrNull(PhoneOff), v::textOrNull(Email),     v::wholeOrNull(Profession),
                              v::textOrNull(EmrContact), v::textOrNull(RelWithStud), v::decimalOrNull(Income),
                              v::text(admnNo),         relation};
    modMain::gcnMain().exec(
        QStringLiteral("UPDATE Parent SET sparentname=?, sresaddress=?, sDesignation=?, soffaddress=?, sphone=?, "
                       "smobile=?, soffphone=?, semail=?, nprofession=?, sEmrContactNo=?, sRelWithStud=?, nincome=? "
                       "WHERE sadmnno=? AND crelation=?"),
        params);
}

RecordResult Parent::InsertParent(const QVariant& admnNo)
{
    try {
        insertRow(admnNo);
        return RecordResult();
    } catch (const db::DbError& error) {
        ui::MsgBox(error.description());
        return RecordResult::error(RecordResult::InsertFailed);
    } catch (const std::exception&) {
        return RecordResult::error(RecordResult::InsertFailed);
    }
}

RecordResult Parent::UpdateParent(const QVariant& admnNo, const QString& relation)
{
    try {
        updateRow(admnNo, relation);
        return RecordResult();
    } catch (const db::DbError& error) {
        ui::MsgBox(error.description());
        return RecordResult::error(RecordResult::UpdateFailed);
    } catch (const std::exception&) {
        return RecordResult::error(RecordResult::UpdateFailed);
    }
}

RecordResult Parent::FindParent(const QVariant& admnNo, const QString& relation)
{
    try {
        QSqlQuery query = modMain::gcnMain().exec(
            QStringLiteral("SELECT * FROM Parent WHERE sadmnno = ? AND crelation = ?"),
            {v::text(admnNo), relation.trimmed()});
        if (!query.next())
            return RecordResult::error(RecordResult::NotFound);
        const QSqlRecord row = query.record();
        ParentId = row.value(QStringLiteral("nparentid")).toInt();
        Admnno = row.value(QStringLiteral("sAdmnNo"));
        Pname = row.value(QStringLiteral("sparentname"));
        ResAddress = row.value(QStringLiteral("sresaddress"));
        Designation = row.value(QStringLiteral("sDesignation"));
        OffAddress = row.value(QStringLiteral("soffaddress"));
        Phone = row.value(QStringLiteral("sphone"));
        Mobile = row.value(QStringLiteral("smobile"));
        PhoneOff = row.value(QStringLiteral("soffphone"));
        Income = row.value(QStringLiteral("nincome"));
        Profession = row.value(QStringLiteral("nprofession"));
        Relation = row.value(QStringLiteral("crelation"));
        EmrContact = row.value(QStringLiteral("sEmrContactNo"));
        Email = row.value(QStringLiteral("semail"));
        RelWithStud = row.value(QStringLiteral("srelwithstud"));
        return RecordResult();
    } catch (const std::exception&) {
        return RecordResult::error(RecordResult::NotFound);
    }
}

} // namespace students
