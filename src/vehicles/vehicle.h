#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "platform/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace vehicles {

using platform::Money;

// One row of VehicleDetails between the registration window and the database.
// The record class is the only writer of the table but for the renewal dates
// (renewals.h). Every value is bound; errors of the database are thrown as db::DbError.
class Vehicle {
public:
    enum class Outcome {
        Saved,
        // Another vehicle holds the same registration number (blanks and letter case aside).
        DuplicateRegNo,
        // UpdateRecord: no vehicle has the id any more.
        NotFound,
    };

    explicit Vehicle(db::Database& database);

    QVariant VehicleID;
    QString RegNo;
    QString Make;
    int SupplierId = 0;
    // The supplier's name as the window showed it with SupplierId: the save
    // refuses when the number has since been given to another supplier.
    QString SupplierName;
    Money ValueOnRoad;
    QString InvoiceNo;
    QDate InvoiceDate;
    QString ChasisNo;
    int PC = 0;
    QString EngineNo;
    QDate RRenewalDate;
    int Tax = 0;
    QString Cassification;
    QDate IRenewalDate;
    QString Itype;
    QString PolicyNo;
    QDate IDate;
    int Premium = 0;
    QString Payable;
    QDate CFDate;
    QDate CFRenewal;
    QString Size;
    QString NoOfTyres;
    QString Model;

    // Loads the vehicle of this id; false (properties untouched) when there is none.
    bool SearchVehicle(int id);
    // Adds the vehicle under VehicleID, or under the next free id when another
    // workstation took that one meanwhile (VehicleID then holds the id used).
    // Size and Model are stored as typed, NoOfTyres as the whole number it
    // holds (std::invalid_argument for a text that holds none).
    Outcome SaveRecord();
    // Rewrites every column of the row of VehicleID; Size and Model are stored
    // trimmed and NoOfTyres as the whole number it holds.
    Outcome UpdateRecord();
    // Both saves are refused (db::CodeRefusal), nothing stored, when
    // SupplierId no longer names the supplier shown as SupplierName.

private:
    // Whether another vehicle than `exceptId` holds the registration number.
    bool regNoTaken(int exceptId) const;
    // Inside the save's transaction: the supplier is still the one shown.
    void refuseReplacedSupplier() const;

    db::Database& m_database;
};

// The id a new vehicle is shown with: the largest plus one, 1 for an empty table.
int nextVehicleId(db::Database& database);
// Every registration number, in the order the table gives them.
QStringList registrationNumbers(db::Database& database);
// The id of the vehicle of a registration number (blanks and letter case aside).
std::optional<int> vehicleOfRegNo(db::Database& database, const QString& regNo);
// The registration number of a vehicle.
std::optional<QString> regNoOfVehicle(db::Database& database, int id);
// The vehicles by id and registration number, in id order.
db::BoundQuery vehicleList();
// The vehicles by registration number: id and registration number.
db::BoundQuery vehiclesByRegNo();
// The suppliers for the supplier list: id and name, by name.
db::BoundQuery supplierList(db::Database& database);
// The name of a supplier, through the stores' supplier record; nothing when no supplier has the id.
std::optional<QString> supplierNameOf(db::Database& database, int id);

} // namespace vehicles
