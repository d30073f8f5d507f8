#include "transport/code_references.h"

#include "platform/db/code_references.h"

namespace transport {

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
}

} // namespace transport
