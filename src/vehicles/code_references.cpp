#include "vehicles/code_references.h"

#include "platform/db/code_references.h"

namespace vehicles {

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
}

} // namespace vehicles
