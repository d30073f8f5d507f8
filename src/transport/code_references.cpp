#include "transport/code_references.h"

#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"
#include "vehicles/code_references.h"

namespace transport {

namespace {

// A fuel entry's or trip sheet's gone pump, route, driver or escort is given
// another or none; a trip sheet's gone boarding point is given another or
// taken off it; the lines of a gone trip sheet go; a gone driver's vehicle
// is given another driver or taken out.
void registerTransportMends()
{
    db::registerOrphanMend("fuel", "npumpId", db::givenOrCleared());
    db::registerOrphanMend("TripSheetHDR", "*", db::givenOrCleared());
    db::registerOrphanMend("TripSheetDet", "nLocid", db::givenOrDeleted());
    db::registerOrphanMend("TripSheetDet", "TripSheetID", db::deletedOnly());
    db::registerOrphanMend("VehicleDriver", "tEmpID", db::givenOrDeleted());
}

} // namespace

void registerCodeReferences()
{
    db::registerCodeTable("Pump", "nPumpId", "tName", "pump");
    db::registerCodeTable("Routes", "nrouteid", "sroutename", "route");
    db::registerCodeTable("BoardLocation", "nlocid", "slocationname", "boarding point");
    db::registerCodeReference("fuel", "npumpId", "Pump", "fuel entries");
    db::registerCodeReference("TripSheetHDR", "RouteID", "Routes", "trip sheets");
    db::registerCodeReference("TripSheetDet", "nLocid", "BoardLocation", "trip sheets");
    db::registerCodeReference("VehicleDriver", "tEmpID", "Employee", "vehicle drivers");
    db::registerCodeReference("TripSheetHDR", "DriverID", "Employee", "trip sheets");
    db::registerCodeReference("TripSheetHDR", "StaffID", "Employee", "trip sheets");
    db::registerReferenceRole("TripSheetHDR", "DriverID", "driver");
    db::registerReferenceRole("TripSheetHDR", "StaffID", "staff member");
    // A trip sheet's stops go with it.
    db::registerCodeTable("TripSheetHDR", "TripSheetid", "TripSheetid", "trip sheet");
    db::registerSchemaReference("TripSheetDet", "TripSheetID", "TripSheetHDR", "trip sheets");

    using db::RowWordsForm;
    shell::registerRowWords("fuel", vehicles::vehicleDayInWords("r.vehicleid", "r.ddate"), RowWordsForm::Colon, "mnuFuel");
    // A trip sheet's stops by their sheet, those of a sheet gone by their
    // boarding point.
    shell::registerDocumentWords(
        "TripSheetHDR", "TripSheetid", "TripDate", "TripSheetDet", "TripSheetID",
        shell::nameInWords("BoardLocation", "nlocid", "slocationname", "boarding point", "r.nLocid"), "mnuTripSheet");
    shell::registerRowWords("VehicleDriver", vehicles::vehicleInWords("r.VehicleId"), RowWordsForm::Of, "mnuVDr");
    registerTransportMends();
}

} // namespace transport
