#include "vehicles/maintenance.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "staff/teachers.h"

#include <QSqlQuery>
#include <limits>

namespace vehicles {

namespace {

QVariant dateValue(const QDate& date)
{
    return date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDate));
}

// A text for a column that holds empty texts, never null.
QString text(const QString& value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

bool vehicleExists(db::Database& database, int id)
{
    return database.scalar(QStringLiteral("SELECT count(*) FROM VehicleDetails WHERE VehicleId = ?"), {id}).toInt() > 0;
}

void writeSpares(db::Database& database, const MaintenanceEntry& entry)
{
    database.exec(QStringLiteral("DELETE FROM VehicleSpares WHERE id = ?"), {entry.id});
    for (const int spare : entry.spareIds)
        database.exec(QStringLiteral("INSERT INTO VehicleSpares (id, VehicleId, nspareid) VALUES (?, ?, ?)"),
                      {entry.id, entry.vehicleId, spare});
}

void announce(db::Database& database)
{
    database.announceChange(QStringLiteral("VehicleMaintenance"));
    database.announceChange(QStringLiteral("VehicleSpares"));
}

} // namespace

int nextMaintenanceId(db::Database& database)
{
    return db::proposedId(database, QStringLiteral("VehicleMaintenance"), QStringLiteral("id"),
                          std::numeric_limits<int>::max());
}

MaintenanceSave addMaintenance(db::Database& database, MaintenanceEntry& entry)
{
    db::Transaction transaction(database);
    if (!vehicleExists(database, entry.vehicleId))
        return MaintenanceSave::UnknownVehicle;
    const int id = db::nextId(database, QStringLiteral("VehicleMaintenance"), QStringLiteral("id"),
                              std::numeric_limits<int>::max());
    database.exec(QStringLiteral("INSERT INTO VehicleMaintenance (id, ddate, tempid, maintdate, vehicleid, odoread, "
                                 "odoreadend, nworkid, nworkshopid, billno, amt, nxtfrom, nxtto, afterM, accounted) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Y')"),
                  {id, dateValue(entry.entryDate), text(entry.staffCode), dateValue(entry.maintDate), entry.vehicleId,
                   text(entry.odoStart), text(entry.odoEnd), entry.workId, entry.workshopId, text(entry.billNo),
                   entry.amount.toSqlValue(), text(entry.nextFrom), text(entry.nextTo), entry.afterMonths});
    MaintenanceEntry stored = entry;
    stored.id = id;
    writeSpares(database, stored);
    announce(database);
    transaction.commit();
    entry.id = id;
    return MaintenanceSave::Saved;
}

MaintenanceSave updateMaintenance(db::Database& database, const MaintenanceEntry& entry)
{
    db::Transaction transaction(database);
    if (!vehicleExists(database, entry.vehicleId))
        return MaintenanceSave::UnknownVehicle;
    const int changed = database.execAffected(
        QStringLiteral("UPDATE VehicleMaintenance SET vehicleid = ?, odoread = ?, nworkid = ?, amt = ?, ddate = ?, "
                       "maintdate = ?, nworkshopid = ?, tempid = ?, nxtfrom = ?, nxtto = ?, afterM = ?, odoreadend = ? "
                       "WHERE id = ?"),
        {entry.vehicleId, text(entry.odoStart), entry.workId, entry.amount.toSqlValue(), dateValue(entry.entryDate),
         dateValue(entry.maintDate), entry.workshopId, text(entry.staffCode), text(entry.nextFrom), text(entry.nextTo),
         entry.afterMonths, text(entry.odoEnd), entry.id});
    if (changed == 0)
        return MaintenanceSave::NotFound;
    writeSpares(database, entry);
    announce(database);
    transaction.commit();
    return MaintenanceSave::Saved;
}

void deleteMaintenance(db::Database& database, int id)
{
    db::Transaction transaction(database);
    database.exec(QStringLiteral("DELETE FROM VehicleSpares WHERE id = ?"), {id});
    database.exec(QStringLiteral("DELETE FROM VehicleMaintenance WHERE id = ?"), {id});
    announce(database);
    transaction.commit();
}

std::optional<ShownMaintenance> maintenanceEntry(db::Database& database, int id)
{
    QSqlQuery row = database.exec(
        QStringLiteral("SELECT m.ddate, m.tempid, m.maintdate, m.vehicleid, m.odoread, m.billno, m.amt, m.nxtfrom, "
                       "m.nxtto, m.afterM, m.odoreadend, w.tDescription, w.nFlag, v.RegNo, s.tName, m.nworkid, "
                       "m.nworkshopid FROM VehicleMaintenance m "
                       "LEFT JOIN Workshop s ON s.nWorkshopId = m.nworkshopid "
                       "LEFT JOIN VehicleDetails v ON v.VehicleId = m.vehicleid "
                       "LEFT JOIN VehicleWorks w ON w.nworkId = m.nworkid WHERE m.id = ?"),
        {id});
    if (!row.next())
        return std::nullopt;
    ShownMaintenance shown;
    MaintenanceEntry& entry = shown.entry;
    entry.id = id;
    entry.entryDate = db::toDate(row.value(0));
    entry.staffCode = row.value(1).toString();
    entry.maintDate = db::toDate(row.value(2));
    entry.vehicleId = row.value(3).toInt();
    entry.odoStart = row.value(4).toString();
    entry.billNo = row.value(5).toString();
    entry.amount = Money::fromValue(row.value(6));
    entry.nextFrom = row.value(7).toString();
    entry.nextTo = row.value(8).toString();
    entry.afterMonths = row.value(9).toInt();
    entry.odoEnd = row.value(10).toString();
    shown.workName = row.value(11).toString();
    shown.routine = row.value(12).toInt() == 1;
    shown.regNo = row.value(13).toString();
    shown.workshopName = row.value(14).toString();
    entry.workId = row.value(15).toInt();
    entry.workshopId = row.value(16).toInt();
    row.finish();
    if (const std::optional<QString> name = staff::plainNameOfStoredCode(database, entry.staffCode))
        shown.staffName = *name;
    QSqlQuery spares = database.exec(QStringLiteral("SELECT nspareid FROM VehicleSpares WHERE id = ? ORDER BY nspareid"), {id});
    while (spares.next())
        entry.spareIds << spares.value(0).toInt();
    return shown;
}

db::BoundQuery workshopEntries(db::Database& database)
{
    return {QStringLiteral("SELECT nWorkshopId, tName FROM Workshop ORDER BY %1, nWorkshopId").arg(database.dialect().nameOrder(QStringLiteral("tName"))), {}};
}

db::BoundQuery workTypeEntries(db::Database& database)
{
    return {QStringLiteral("SELECT nworkId, tDescription || ' - ' || CASE WHEN nFlag = 1 THEN 'Routine' "
                           "ELSE 'Not Routine' END FROM VehicleWorks WHERE nFlag = ? ORDER BY %1, nworkId")
                .arg(database.dialect().nameOrder(QStringLiteral("tDescription"))),
            {0}};
}

QVector<SparePart> spareParts(db::Database& database)
{
    QSqlQuery rows =
        database.exec(QStringLiteral("SELECT nSpareId, tDescription FROM SpareParts ORDER BY %1, nSpareId")
                          .arg(database.dialect().nameOrder(QStringLiteral("tDescription"))));
    QVector<SparePart> parts;
    while (rows.next())
        parts.append({rows.value(0).toInt(), rows.value(1).toString()});
    return parts;
}

QVector<StaffEntry> staffEntries(db::Database& database)
{
    QVector<StaffEntry> entries;
    for (const staff::Teacher& teacher : staff::findTeachersByNamePrefix(database, QString()))
        entries.append({teacher.code, teacher.code + QLatin1Char(' ') + teacher.name.simplified()});
    return entries;
}

} // namespace vehicles
