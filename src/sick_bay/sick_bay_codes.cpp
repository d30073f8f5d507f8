/*
 * Reads five code tables into plain lists in id order, holding no state between calls. Two helpers
 * turn rows into structs by column position, so the order of the columns in each SELECT matters.
 * Consultations have a loop of their own because their flag passes through kindOfFlag(). An empty
 * table gives an empty list.
 */
#include "sick_bay/sick_bay_codes.h"

#include "platform/db/database.h"

#include <QSqlQuery>

namespace sick_bay {

namespace {

// Column 0 must be the id and column 1 the name; a null id would read as 0 and a null name as
// empty text.
QVector<CodeEntry> entries(db::Database& database, const QString& sql)
{
    QSqlQuery rows = database.exec(sql);
    QVector<CodeEntry> result;
    while (rows.next())
        result.push_back({rows.value(0).toInt(), rows.value(1).toString()});
    return result;
}

// Expects the address as a third column, which lets hospitals and doctors share one reader.
QVector<CarePlace> places(db::Database& database, const QString& sql)
{
    QSqlQuery rows = database.exec(sql);
    QVector<CarePlace> result;
    while (rows.next())
        result.push_back({rows.value(0).toInt(), rows.value(1).toString(), rows.value(2).toString()});
    return result;
}

} // namespace

ConsultationKind kindOfFlag(int flag)
{
    // A null flag reaches this as 0 and so counts as neither. Loading a visit whose consultation
    // type is gone depends on that.
    switch (flag) {
    case 1: return ConsultationKind::Hospital;
    case 2: return ConsultationKind::Doctor;
    default: return ConsultationKind::Neither;
    }
}

QVector<Consultation> consultations(db::Database& database)
{
    QSqlQuery rows = database.exec(QStringLiteral("SELECT nid, tDescription, nFlag FROM consultation ORDER BY nid"));
    QVector<Consultation> result;
    while (rows.next())
        result.push_back({rows.value(0).toInt(), rows.value(1).toString(), kindOfFlag(rows.value(2).toInt())});
    return result;
}

QVector<CodeEntry> symptoms(db::Database& database)
{
    return entries(database, QStringLiteral("SELECT nsymid, tDescription FROM symptoms ORDER BY nsymid"));
}

QVector<CarePlace> hospitals(db::Database& database)
{
    return places(database, QStringLiteral("SELECT nHospitalId, tName, tAddr FROM Hospital ORDER BY nHospitalId"));
}

QVector<CarePlace> doctors(db::Database& database)
{
    return places(database, QStringLiteral("SELECT ndoctorid, tName, tAddr FROM doctor ORDER BY ndoctorid"));
}

QVector<CodeEntry> billTypes(db::Database& database)
{
    return entries(database, QStringLiteral("SELECT nBillTypeId, tDescription FROM BillTypes ORDER BY nBillTypeId"));
}

} // namespace sick_bay
