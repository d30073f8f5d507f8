#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "platform/money.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <optional>

namespace vehicles {

using platform::Money;

// One maintenance or repair job on a vehicle (VehicleMaintenance) with the
// spare parts added or replaced in it (VehicleSpares).
struct MaintenanceEntry {
    int id = 0;
    QDate entryDate;
    QString staffCode;      // Employee.Emp_Code as text
    QDate maintDate;
    int vehicleId = 0;
    QString odoStart;       // the readings as typed (trimmed)
    QString odoEnd;
    int workId = 0;
    int workshopId = 0;
    QString billNo;         // written when the entry is made, never changed by an edit
    Money amount;
    QString nextFrom;       // the next routine check; empty when the work is not routine
    QString nextTo;
    int afterMonths = 0;
    QVector<int> spareIds;  // in the order marked
    // The vehicle's registration number and the staff member's name as the
    // window showed them: the save checks that the numbers still belong to
    // them. Empty: not checked.
    QString shownRegNo = {};
    QString shownStaffName = {};
};

// An entry as the maintenance window shows it, with the names its ids stand for.
struct ShownMaintenance {
    MaintenanceEntry entry;
    QString regNo;
    QString workName;
    bool routine = false;
    QString workshopName;
    QString staffName;      // other names and surname; empty when the staff member is gone
    QVariantList goneSpares; // the entry's spare parts gone under an earlier release, by id
};

enum class MaintenanceSave { Saved, UnknownVehicle, NotFound };

// The number a new entry is shown with (the save takes the next free one again).
int nextMaintenanceId(db::Database& database);

// Adds the entry with its spare parts in one transaction, the number drawn
// inside it; entry.id receives the number used. Refused when no vehicle has entry.vehicleId.
MaintenanceSave addMaintenance(db::Database& database, MaintenanceEntry& entry);
// Rewrites the entry of entry.id (its bill number and accounted flag stay) and
// replaces its spare parts, in one transaction.
MaintenanceSave updateMaintenance(db::Database& database, const MaintenanceEntry& entry);
// Deletes the entry and its spare parts in one transaction.
void deleteMaintenance(db::Database& database, int id);
std::optional<ShownMaintenance> maintenanceEntry(db::Database& database, int id);

// The lists of the maintenance window: id first, then the text shown.
db::BoundQuery workshopEntries(db::Database& database);
// The work types of one kind (1 routine, 0 not), bound value: the kind;
// shown as "description - Routine" or "description - Not Routine".
db::BoundQuery workTypeEntries(db::Database& database);
struct SparePart {
    int id = 0;
    QString name;
};
// Every spare part by name.
QVector<SparePart> spareParts(db::Database& database);

struct StaffEntry {
    QString code;
    QString text;  // the code, a blank and the name
    QString name = {}; // Teacher::name, as the save checks it
};
// Every staff member, through the staff subsystem's look-up of Employee.
QVector<StaffEntry> staffEntries(db::Database& database);

} // namespace vehicles
