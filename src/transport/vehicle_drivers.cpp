#include "transport/vehicle_drivers.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "staff/teachers.h"

#include <QSqlQuery>

namespace transport::vehicle_drivers {

QList<StaffEntry> staffList(db::Database& database)
{
    QList<StaffEntry> list;
    // The look-up joins the two parts with two blanks; the transport windows show one.
    for (const staff::Teacher& teacher : staff::findTeachersByNamePrefix(database, QString()))
        list.push_back({teacher.code, teacher.name.simplified()});
    return list;
}

QString staffName(db::Database& database, const QString& code)
{
    return staff::plainNameOfStoredCode(database, code).value_or(QString()).trimmed();
}

std::optional<QString> routeOfVehicle(db::Database& database, int vehicleId)
{
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT sroutename FROM Routes WHERE VehicleID = ? AND nrouteid <> 0 ORDER BY nrouteid"), {vehicleId});
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString().trimmed();
}

QStringList staffOfVehicle(db::Database& database, int vehicleId)
{
    QSqlQuery query = database.exec(QStringLiteral("SELECT tEmpID FROM VehicleDriver WHERE VehicleID = ? ORDER BY tEmpID"),
                                    {vehicleId});
    QStringList codes;
    while (query.next())
        codes << query.value(0).toString().trimmed();
    return codes;
}

QStringList goneStaffOfVehicle(db::Database& database, int vehicleId)
{
    return staff::codesNamingNoOne(database, staffOfVehicle(database, vehicleId));
}

QList<StaffEntry> driversOfVehicle(db::Database& database, int vehicleId)
{
    QList<StaffEntry> list;
    const QStringList codes = staffOfVehicle(database, vehicleId);
    for (const StaffEntry& entry : staffList(database))
        if (codes.contains(entry.code))
            list.push_back(entry);
    return list;
}

void replaceStaff(db::Database& database, int vehicleId, const QStringList& typedCodes, const QString& shownRegNo,
                  const QStringList& shownNames)
{
    QVector<db::ShownEntry> shown{{QStringLiteral("VehicleDetails"), vehicleId, shownRegNo}};
    for (qsizetype at = 0; at < typedCodes.size(); ++at)
        shown << staff::shownTeacher(typedCodes.at(at), shownNames.value(at));
    QStringList codes;
    for (const QString& code : typedCodes)
        codes << staff::storedTeacherCode(code);
    codes.removeDuplicates();
    db::runInTransaction(database, [&] {
        // The staff and the vehicle first, as the list's mend of rows naming
        // one gone takes it.
        const db::NamedCodes named = staff::namedStaff(codes);
        db::lockNamedCodes(database, {named, {QStringLiteral("VehicleDetails"), {vehicleId}}});
        // One workstation at a time replaces a vehicle's staff: a second waits and
        // then replaces the first's rows, instead of meeting them as duplicates.
        db::lockName(database, QStringLiteral("VehicleDriver.vehicle.%1").arg(vehicleId));
        // Before the vehicle's rows go: a member of staff gone under an earlier
        // release that they name is saved again as he stands.
        db::refuseDeletedCodes(database, {named}, QStringLiteral("the vehicle's staff are not saved."), [&] {
            return QVector<QVariantList>{staff::storedStaff(database, QStringLiteral("VehicleDriver"),
                                                            QStringLiteral("tEmpID"), QStringLiteral("VehicleID = ?"),
                                                            {vehicleId})};
        });
        db::refuseReplacedEntries(database, shown, QStringLiteral("the vehicle's staff are not saved."));
        database.exec(QStringLiteral("DELETE FROM VehicleDriver WHERE VehicleID = ?"), {vehicleId});
        for (const QString& code : codes)
            database.exec(QStringLiteral("INSERT INTO VehicleDriver (VehicleID, tEmpID) VALUES (?, ?)"), {vehicleId, code});
        database.announceChange(QStringLiteral("VehicleDriver"));
    });
}

} // namespace transport::vehicle_drivers
