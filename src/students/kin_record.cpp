/*
 * Saves the kin rows of a student and looks up a student who is to be named as kin. The column
 * list ties five properties to their KinDetails columns, and both write statements take their
 * column text and values from it, so they stay in step. UpdateKin and InsertKin wrap updateRow and
 * insertRow and turn a thrown failure into a RecordResult. findKinStudent only reads and lets its
 * failures through.
 */
#include "students/kin_record.h"

#include "platform/db/column_list.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "students/record_values.h"

#include <QSqlQuery>

namespace students {

namespace v = values;

const db::ColumnList<KinDet>& KinDet::columns()
{
    using Columns = db::ColumnList<KinDet>;
    static const Columns list{Columns::converted("kname", &KinDet::KName, v::textOrNull),
                              Columns::converted("sclassname", &KinDet::KClass, v::textOrNull),
                              Columns::converted("divname", &KinDet::KDiv, v::textOrNull),
                              Columns::converted("kinsadmnno", &KinDet::KAdmnno, v::textOrNull),
                              Columns::converted("srelation", &KinDet::KRelation, v::textOrNull)};
    return list;
}

void KinDet::updateRow(db::Database& database, const QVariant& admnNo, const QString& kinPlace)
{
    db::runInTransaction(database, [&] {
        // Values bind by position: SET precedes WHERE, so the kin values come first, then the
        // admission number and the kin place.
        database.exec(QStringLiteral("UPDATE KinDetails SET %1 WHERE sadmnno = ? AND kinstatus = ?").arg(columns().assignments()),
                      columns().updatedValues(*this) + QVariantList{v::text(admnNo), kinPlace});
    });
}

void KinDet::insertRow(db::Database& database, const QVariant& admnNo, const QString& kinPlace)
{
    db::runInTransaction(database, [&] {
        // The two key columns lead the column list here, so their values lead too, the reverse of
        // the update.
        database.exec(QStringLiteral("INSERT INTO KinDetails(sadmnno, kinstatus, %1) VALUES (?, ?, %2)")
                          .arg(columns().names(), columns().placeholders()),
                      QVariantList{v::text(admnNo), kinPlace} + columns().values(*this));
    });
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
    // Leading zeros are ignored on both sides, so a typed 12 finds a stored 0012. The CASE puts
    // the wanted year first: with placements in years 4, 5 and 6, yearId 5 gives 5, while yearId 9
    // falls back to 6.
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
    // The stored admission number is the last column selected, hence index 3 for the first member.
    return KinStudent{query.value(3).toString(), query.value(0).toString(), query.value(1).toString(),
                      query.value(2).toString().trimmed()};
}

} // namespace students
