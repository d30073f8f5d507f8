/*
 * Loads, adds and rewrites rows of VehicleDetails, with one column list feeding the SELECT, INSERT
 * and UPDATE so that names, placeholders and values stay in step. Both saves run in a transaction
 * in the same order: compare the registration number under its lock, compare the supplier with the
 * one shown, write the row, announce the change. A duplicate or missing vehicle comes back as an
 * Outcome, while a replaced supplier or unreadable tyre count is thrown. The free functions answer
 * single lookups or hand out list queries for others to run.
 */
#include "vehicles/vehicle.h"

#include "platform/db/database.h"
#include "platform/db/shown_entries.h"
#include "platform/db/transaction.h"
#include "platform/ui/typed_number.h"
#include "stores/supplier.h"
#include "vehicles/stored_columns.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <limits>
#include <stdexcept>

namespace vehicles {

namespace {

// The tyres as the number typed ("06" and " 6 " are "6"), on insert as on
// update; a text that is no whole number is refused before it is stored.
QVariant tyresStored(const QString& typed)
{
    const std::optional<qint64> tyres = ui::wholeNumberOf(typed);
    // The throw comes while the values of the statement are gathered, so the INSERT or UPDATE
    // itself is not run. The range goes into the wording of the refusal.
    if (!tyres)
        throw std::invalid_argument(ui::wholeNumberRefusal(typed, 0, 99999).toStdString());
    return QString::number(*tyres);
}

// Every column but the id. The update stores size and model trimmed, as the
// registration window has always rewritten them; the insert stores them as typed.
const db::ColumnList<Vehicle>& vehicleColumns()
{
    using Columns = db::ColumnList<Vehicle>;
    const auto text = stored::textColumn<Vehicle>;
    const auto date = stored::dateColumn<Vehicle>;
    // Built once, on the first call. A column and its member may be named differently (VSize and
    // Size, InvDate and InvoiceDate), so this pairing is what ties them together. SupplierName is
    // absent because it is compared, not stored. With updatedAs a size typed as " 10 " is inserted
    // with its blanks but updated as "10".
    static const Columns list{
        text("RegNo", &Vehicle::RegNo),
        text("Make", &Vehicle::Make),
        Columns::field("SupplierID", &Vehicle::SupplierId),
        stored::amountColumn("ValueOnRoad", &Vehicle::ValueOnRoad),
        text("InvoiceNo", &Vehicle::InvoiceNo),
        date("InvDate", &Vehicle::InvoiceDate),
        text("ChasisNo", &Vehicle::ChasisNo),
        Columns::field("PC", &Vehicle::PC),
        text("EngineNo", &Vehicle::EngineNo),
        date("RRenewal", &Vehicle::RRenewalDate),
        Columns::field("Tax", &Vehicle::Tax),
        text("Classification", &Vehicle::Cassification),
        date("IRenewalDate", &Vehicle::IRenewalDate),
        text("IType", &Vehicle::Itype),
        text("PolicyNo", &Vehicle::PolicyNo),
        date("IDate", &Vehicle::IDate),
        Columns::field("Premium", &Vehicle::Premium),
        text("Payable", &Vehicle::Payable),
        date("CFDate", &Vehicle::CFDate),
        date("CFRenewal", &Vehicle::CFRenewal),
        text("VSize", &Vehicle::Size).updatedAs([](const Vehicle& vehicle) { return stored::text(vehicle.Size.trimmed()); }),
        Columns::converted("NoOfTyres", &Vehicle::NoOfTyres, tyresStored),
        text("Model", &Vehicle::Model).updatedAs([](const Vehicle& vehicle) { return stored::text(vehicle.Model.trimmed()); })};
    return list;
}

} // namespace

// The record keeps a reference, so the database must outlive it.
Vehicle::Vehicle(db::Database& database) : m_database(database) {}

bool Vehicle::SearchVehicle(int id)
{
    // The id is selected by name beside the list, which leaves it out.
    QSqlQuery row = m_database.exec(
        QStringLiteral("SELECT VehicleId, %1 FROM VehicleDetails WHERE VehicleId = ?").arg(vehicleColumns().selected()),
        {id});
    if (!row.next())
        return false;
    VehicleID = row.value(QStringLiteral("VehicleId")).toInt();
    // SupplierName is not among the columns and keeps its old value here, so a caller that loads a
    // record and then saves it must set the name first.
    vehicleColumns().read(*this, row);
    return true;
}

bool Vehicle::regNoTaken(int exceptId) const
{
    // Checked under the lock of the registration numbers, inside the save's
    // transaction: a workstation registering the same number at this moment
    // waits and then finds it taken.
    db::lockName(m_database, QStringLiteral("VehicleDetails.RegNo"));
    // An update passes its own id, or the row would clash with itself. A new vehicle passes -1,
    // which excludes no row because ids start at 1.
    return m_database
               .scalar(QStringLiteral("SELECT count(*) FROM VehicleDetails WHERE name_key(trim(RegNo)) = name_key(trim(?)) "
                                      "AND VehicleId <> ?"),
                       {RegNo, exceptId})
               .toInt()
        > 0;
}

// Answers by throwing, which leaves the save before its row is written.
void Vehicle::refuseReplacedSupplier() const
{
    // A supplier deleted while the window was open may have left its number
    // to a new one, which the vehicle would then name.
    db::refuseReplacedEntries(m_database, {{QStringLiteral("Supplier"), SupplierId, SupplierName}},
                              QStringLiteral("the vehicle is not saved."));
}

Vehicle::Outcome Vehicle::SaveRecord()
{
    // Read before the transaction and replaced after it: when the save throws, VehicleID still
    // holds the id shown.
    const int shown = VehicleID.toInt();
    const std::optional<int> stored = db::runInTransaction(m_database, [&]() -> std::optional<int> {
        // A new vehicle's number is compared with every stored one: the id shown
        // may belong by now to a vehicle another workstation saved.
        if (regNoTaken(-1))
            return std::nullopt;
        refuseReplacedSupplier();
        // Claimed after both checks, so a refused save takes no id. If the window showed 12 and 12
        // has been used meanwhile, the next free id comes back instead.
        const int id = db::claimShownId(m_database, QStringLiteral("VehicleDetails"), QStringLiteral("VehicleId"),
                                        std::numeric_limits<int>::max(), shown);
        // The id is the first placeholder, so it goes in front of the values of the list.
        m_database.exec(QStringLiteral("INSERT INTO VehicleDetails (VehicleId, %1) VALUES (?, %2)")
                            .arg(vehicleColumns().names(), vehicleColumns().placeholders()),
                        QVariantList{id} + vehicleColumns().values(*this));
        m_database.announceChange(QStringLiteral("VehicleDetails"));
        return id;
    });
    // An empty result has one cause, the duplicate number, and then nothing was inserted.
    if (!stored)
        return Outcome::DuplicateRegNo;
    VehicleID = *stored;
    return Outcome::Saved;
}

Vehicle::Outcome Vehicle::UpdateRecord()
{
    return db::runInTransaction(m_database, [&] {
        const int id = VehicleID.toInt();
        if (regNoTaken(id))
            return Outcome::DuplicateRegNo;
        refuseReplacedSupplier();
        // The id is bound last because the WHERE placeholder follows the assignments. The values
        // must be updatedValues, which hold the trimmed size and model.
        const int changed = m_database.execAffected(
            QStringLiteral("UPDATE VehicleDetails SET %1 WHERE VehicleId = ?").arg(vehicleColumns().assignments()),
            vehicleColumns().updatedValues(*this) + QVariantList{id});
        // No row touched means the vehicle is gone, so no change is announced.
        if (changed == 0)
            return Outcome::NotFound;
        m_database.announceChange(QStringLiteral("VehicleDetails"));
        return Outcome::Saved;
    });
}

int nextVehicleId(db::Database& database)
{
    // This is a proposal and reserves nothing; SaveRecord claims the final id. The ceiling is that
    // of int, the type the id is held in.
    return db::proposedId(database, QStringLiteral("VehicleDetails"), QStringLiteral("VehicleId"),
                          std::numeric_limits<int>::max());
}

QStringList registrationNumbers(db::Database& database)
{
    return database.firstColumnTexts(QStringLiteral("SELECT RegNo FROM VehicleDetails"));
}

std::optional<int> vehicleOfRegNo(db::Database& database, const QString& regNo)
{
    // Compares as regNoTaken does, so a number that a save would refuse as taken is also found
    // here.
    QSqlQuery row = database.exec(
        QStringLiteral("SELECT VehicleId FROM VehicleDetails WHERE name_key(trim(RegNo)) = name_key(trim(?))"), {regNo});
    if (!row.next())
        return std::nullopt;
    return row.value(0).toInt();
}

std::optional<QString> regNoOfVehicle(db::Database& database, int id)
{
    QSqlQuery row = database.exec(QStringLiteral("SELECT RegNo FROM VehicleDetails WHERE VehicleId = ?"), {id});
    // No row gives nullopt, which keeps a missing vehicle apart from one whose number is empty.
    if (!row.next())
        return std::nullopt;
    return row.value(0).toString();
}

db::BoundQuery vehicleList()
{
    return {QStringLiteral("SELECT VehicleId, RegNo FROM VehicleDetails ORDER BY VehicleId"), {}};
}

db::BoundQuery vehiclesByRegNo()
{
    return {QStringLiteral("SELECT VehicleId, RegNo FROM VehicleDetails ORDER BY RegNo"), {}};
}

db::BoundQuery supplierList(db::Database& database)
{
    // The id as second key gives suppliers of the same name a fixed order.
    return {QStringLiteral("SELECT SupplierID, SupplierName FROM Supplier ORDER BY %1, SupplierID").arg(database.dialect().nameOrder(QStringLiteral("SupplierName"))), {}};
}

std::optional<QString> supplierNameOf(db::Database& database, int id)
{
    stores::Supplier supplier(database);
    // A failed lookup and an unknown id both end as nullopt; a null SupplierId is how the record
    // shows that it found nobody.
    if (supplier.FindSupplier(id).isError() || supplier.SupplierId().isNull())
        return std::nullopt;
    return supplier.SupplierName().toString();
}

} // namespace vehicles
