#include "students/parent_record.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "students/record_values.h"

#include <QSqlQuery>
#include <limits>

namespace students {

namespace v = values;

qint32 Parent::NewParentId(db::Database& database)
{
    return db::nextId(database, QStringLiteral("Parent"), QStringLiteral("nparentid"),
                      std::numeric_limits<qint32>::max());
}

bool Parent::exists(db::Database& database, const QString& admnNo, const QString& relation)
{
    return database
               .scalar(QStringLiteral("SELECT count(*) FROM Parent WHERE sadmnno = ? AND crelation = ?"),
                       {admnNo, relation})
               .toInt()
        > 0;
}

void Parent::insertRow(db::Database& database, const QVariant& admnNo)
{
    // The id is taken under a lock that lasts until the transaction ends.
    db::Transaction transaction(database);
    const qint32 id = NewParentId(database);
    const QVariantList params{v::text(admnNo),          id,
                              v::textOrNull(Pname),     v::textOrNull(ResAddress),
                              v::textOrNull(Designation), v::textOrNull(OffAddress),
                              v::textOrNull(Phone),     v::textOrNull(PhoneOff),
                              v::textOrNull(Email),     v::textOrNull(Mobile),
                              v::textOrNull(Relation),  v::wholeOrNull(Profession),
                              v::textOrNull(RelWithStud), v::textOrNull(EmrContact),
                              v::decimalOrNull(Income)};
    database.exec(
        QStringLiteral("INSERT INTO Parent(sadmnno,nparentid,sparentname,sresaddress,sDesignation,soffaddress,"
                       "sphone,soffphone,semail,smobile,crelation,nprofession,sRelWithStud,sEmrContactNo,nincome) "
                       "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        params);
    transaction.commit();
}

void Parent::updateRow(db::Database& database, const QVariant& admnNo, const QString& relation)
{
    const QVariantList params{v::text(Pname),         v::textOrNull(ResAddress), v::textOrNull(Designation),
                              v::textOrNull(OffAddress), v::textOrNull(Phone),   v::textOrNull(Mobile),
                              v::textOrNull(PhoneOff), v::textOrNull(Email),     v::wholeOrNull(Profession),
                              v::textOrNull(EmrContact), v::textOrNull(RelWithStud), v::decimalOrNull(Income),
                              v::text(admnNo),         relation};
    database.exec(
        QStringLiteral("UPDATE Parent SET sparentname=?, sresaddress=?, sDesignation=?, soffaddress=?, sphone=?, "
                       "smobile=?, soffphone=?, semail=?, nprofession=?, sEmrContactNo=?, sRelWithStud=?, nincome=? "
                       "WHERE sadmnno=? AND crelation=?"),
        params);
}

RecordResult Parent::InsertParent(db::Database& database, const QVariant& admnNo)
{
    return runShowingFailure(RecordResult::InsertFailed, [&] { insertRow(database, admnNo); });
}

RecordResult Parent::UpdateParent(db::Database& database, const QVariant& admnNo, const QString& relation)
{
    return runShowingFailure(RecordResult::UpdateFailed, [&] { updateRow(database, admnNo, relation); });
}

std::optional<QSqlRecord> Parent::findRow(db::Database& database, const QString& admnNo, const QString& relation)
{
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT * FROM Parent WHERE sadmnno = ? AND crelation = ?"), {admnNo, relation});
    if (!query.next())
        return std::nullopt;
    return query.record();
}

void Parent::readRow(const QSqlRecord& row)
{
    ParentId = row.value(QStringLiteral("nparentid")).toInt();
    Pname = row.value(QStringLiteral("sparentname"));
    ResAddress = row.value(QStringLiteral("sresaddress"));
    Designation = row.value(QStringLiteral("sDesignation"));
    OffAddress = row.value(QStringLiteral("soffaddress"));
    Phone = row.value(QStringLiteral("sphone"));
    PhoneOff = row.value(QStringLiteral("soffphone"));
    Mobile = row.value(QStringLiteral("smobile"));
    Email = row.value(QStringLiteral("semail"));
    Income = row.value(QStringLiteral("nincome"));
    EmrContact = row.value(QStringLiteral("sEmrContactNo"));
    Profession = row.value(QStringLiteral("nprofession"));
    RelWithStud = row.value(QStringLiteral("sRelWithStud"));
}

RecordResult Parent::FindParent(db::Database& database, const QVariant& admnNo, const QString& relation)
{
    try {
        const std::optional<QSqlRecord> row = findRow(database, v::text(admnNo).toString(), relation.trimmed());
        if (!row)
            return RecordResult::error(RecordResult::NotFound);
        readRow(*row);
        Admnno = row->value(QStringLiteral("sAdmnNo"));
        Relation = row->value(QStringLiteral("crelation"));
        return RecordResult();
    } catch (const std::exception&) {
        return RecordResult::error(RecordResult::NotFound);
    }
}

} // namespace students

namespace students::parentaccounts {

QString listQuery(db::Database& database)
{
    return QStringLiteral("SELECT nParentCode, vName AS Name FROM ParentMaster ORDER BY ")
        + database.dialect().nameOrder(QStringLiteral("vName")) + QStringLiteral(", nParentCode");
}

int count(db::Database& database)
{
    return database.scalar(QStringLiteral("SELECT count(*) FROM ParentMaster")).toInt();
}

bool exists(db::Database& database, int code)
{
    return database
               .scalar(QStringLiteral("SELECT count(*) FROM ParentMaster WHERE nParentCode = ?"), {code})
               .toInt()
           > 0;
}

void lock(db::Database& database, qint64 code)
{
    db::lockName(database, QStringLiteral("ParentMaster.%1").arg(code));
}

std::optional<QSqlRecord> find(db::Database& database, int code)
{
    QSqlQuery query =
        database.exec(QStringLiteral("SELECT * FROM ParentMaster WHERE nParentCode = ?"), {code});
    if (!query.next())
        return std::nullopt;
    return query.record();
}

QVariant professionOf(db::Database& database, const QVariant& code)
{
    return database.scalar(QStringLiteral("SELECT nProfessionId FROM ParentMaster WHERE nParentCode = ?"),
                                     {code});
}

} // namespace students::parentaccounts
