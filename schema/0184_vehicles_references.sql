-- A vehicle names its supplier, and maintenance jobs and their spare parts
-- name their vehicle: a supplier still named is not deleted, whichever path
-- deletes it, and no row is stored naming a supplier or vehicle that is gone.
-- Rows already naming a missing row are kept and listed in SchemaOrphans.
CREATE INDEX ix_vehicledetails_supplier ON VehicleDetails (SupplierID);
{REFERENCE VehicleDetails (SupplierID) TO Supplier (SupplierID)};
{REFERENCE VehicleMaintenance (vehicleid) TO VehicleDetails (VehicleId)};
{REFERENCE VehicleSpares (VehicleId) TO VehicleDetails (VehicleId)};
