#include "transport/code_references.h"

#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"
#include "vehicles/code_references.h"

namespace transport {

namespace {

// A fuel entry's gone pump is given another or none. A trip sheet's gone
// route, driver or coordinator is given another: its save refuses a daily
// trip without them. A trip sheet's gone boarding point is given another or
// taken off it, as choosing the route again fills its stops anew; the stops
// of a gone trip sheet go, as the sheet's Delete takes them; a gone driver
// is given another or taken off his vehicle, as Vehicle Driver un-ticks him.
void registerTransportMends()
{
    db::registerOrphanMend("fuel", "npumpId", db::givenOrCleared());
    db::registerOrphanMend("TripSheetHDR", "*", db::givenOnly());
    db::registerKeptRows("fuel", "fuel bought and its bills");
    db::registerKeptRows("TripSheetHDR", "trip sheets and their readings");
    const QString sheet = QStringLiteral("Vehicle, Trip Sheet: type the sheet's Trip ID and press Enter, then ");
    db::OrphanMend stop = db::givenOrDeleted();
    stop.deletedIn = sheet + QStringLiteral("Edit, choose the route again (its stops are filled from the route), then Save");
    db::registerOrphanMend("TripSheetDet", "nLocid", stop);
    db::OrphanMend ofGoneSheet = db::deletedOnly();
    ofGoneSheet.deletedIn = sheet + QStringLiteral("Delete and answer Yes: the sheet goes with its stops");
    db::registerOrphanMend("TripSheetDet", "TripSheetID", ofGoneSheet);
    db::OrphanMend driver = db::givenOrDeleted();
    driver.deletedIn = QStringLiteral("Vehicle, Vehicle Driver: choose the vehicle, un-tick the staff member, then Save");
    db::registerOrphanMend("VehicleDriver", "tEmpID", driver);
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
