#include "vehicles/code_references.h"

#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"

namespace vehicles {

QByteArray vehicleInWords(const QByteArray& column)
{
    return shell::nameInWords("VehicleDetails", "VehicleId", "RegNo", "vehicle", column);
}

QByteArray vehicleDayInWords(const QByteArray& vehicleColumn, const QByteArray& dateColumn)
{
    return vehicleInWords(vehicleColumn) + " || COALESCE(' on ' || " + shell::dateInWords(dateColumn) + ", '')";
}

namespace {

// A vehicle's gone supplier is given another or none. A maintenance entry's
// gone work, workshop or staff member is given another: its save refuses an
// entry without them. A gone spare part is given another or taken off the
// entry, as Maintenance un-ticks it.
void registerVehicleMends()
{
    db::registerOrphanMend("VehicleDetails", "SupplierID", db::givenOrCleared());
    db::registerOrphanMend("VehicleMaintenance", "*", db::givenOnly());
    db::registerKeptRows("VehicleMaintenance", "vehicle maintenance bills");
    db::OrphanMend spare = db::givenOrDeleted();
    spare.deletedIn = QStringLiteral(
        "Vehicle, Maintenance: type the entry's id and press Enter, then Edit, un-tick the spare part, then Save");
    db::registerOrphanMend("VehicleSpares", "nspareid", spare);
}

} // namespace

void registerCodeReferences()
{
    db::registerCodeTable("VehicleWorks", "nworkId", "tDescription", "work type");
    db::registerCodeTable("SpareParts", "nSpareId", "tDescription", "spare part");
    db::registerCodeTable("Workshop", "nWorkshopId", "tName", "workshop");
    db::registerCodeTable("VehicleDetails", "VehicleId", "RegNo", "vehicle", 0);
    db::registerCodeReference("VehicleDetails", "SupplierID", "Supplier", "vehicles");
    db::registerCodeReference("VehicleMaintenance", "nworkid", "VehicleWorks", "vehicle maintenance entries");
    db::registerCodeReference("VehicleMaintenance", "nworkshopid", "Workshop", "vehicle maintenance entries");
    db::registerCodeReference("VehicleSpares", "nspareid", "SpareParts", "vehicle maintenance entries");
    db::registerCodeReference("VehicleMaintenance", "tempid", "Employee", "vehicle maintenance entries");

    using db::RowWordsForm;
    shell::registerRowWords("VehicleDetails", vehicleInWords("r.VehicleId"), RowWordsForm::Colon, "mnuVehicleData");
    shell::registerRowWords("VehicleMaintenance", vehicleDayInWords("r.VehicleId", "r.MaintDate"), RowWordsForm::Colon,
                            "mnuMaintain");
    // A maintenance entry's spares by their entry.
    shell::registerRowWords("VehicleSpares",
                            "(SELECT " + vehicleDayInWords("m.VehicleId", "m.MaintDate")
                                + " FROM VehicleMaintenance m WHERE m.id = r.id)",
                            RowWordsForm::Colon, "mnuMaintain");
    registerVehicleMends();
}

} // namespace vehicles
