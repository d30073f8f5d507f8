#pragma once

#include "platform/db/database_fwd.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace transport {

// A member of staff as the transport windows list them.
struct StaffEntry {
    QString code;   // Employee.Emp_Code as text
    QString name;   // other names and surname, a missing part left out
    // As the trip sheet's lists show a member: "7- ANN LEE".
    QString listText() const { return code + QStringLiteral("- ") + name; }
};

// Every statement on VehicleDriver, and the staff names the transport windows show.
namespace vehicle_drivers {

// Every employee through the staff look-up, by name.
QList<StaffEntry> staffList(db::Database& database);
// The name of one employee code; empty when no employee has it.
QString staffName(db::Database& database, const QString& code);
// The name of the first route (by id) the vehicle runs; nothing when it runs none.
std::optional<QString> routeOfVehicle(db::Database& database, int vehicleId);
// The codes of the staff assigned to the vehicle.
QStringList staffOfVehicle(db::Database& database, int vehicleId);
// Those of them that name no member of staff (gone under an earlier release):
// staffList lacks them.
QStringList goneStaffOfVehicle(db::Database& database, int vehicleId);
// The vehicle's staff, their names included, as drivers to choose from.
QList<StaffEntry> driversOfVehicle(db::Database& database, int vehicleId);
// Replaces the vehicle's assignment in one transaction, each code stored as
// staff::storedTeacherCode gives it ("007" is "7"); other vehicles keep theirs.
// The vehicle (by `shownRegNo`) and each member of staff (by the name in
// `shownNames`, in the order of the codes) must still be those the window
// showed: one deleted and its number given to another meanwhile is refused.
void replaceStaff(db::Database& database, int vehicleId, const QStringList& typedCodes,
                  const QString& shownRegNo = QString(), const QStringList& shownNames = QStringList());

} // namespace vehicle_drivers
} // namespace transport
