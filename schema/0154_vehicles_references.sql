-- A vehicle names its supplier: a supplier still named is not deleted,
-- whichever path deletes it, and no vehicle is stored naming a supplier that
-- is gone. Vehicles already naming a missing supplier are kept and listed in
-- SchemaOrphans. The index keeps a supplier's deletion from reading every
-- vehicle.
CREATE INDEX ix_vehicledetails_supplier ON VehicleDetails (SupplierID);
{REFERENCE VehicleDetails (SupplierID) TO Supplier (SupplierID)};
