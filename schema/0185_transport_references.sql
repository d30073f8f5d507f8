-- Fuel entries, trip sheets and the staff of a vehicle name their vehicle,
-- and a trip sheet's stations their sheet: no row is stored naming a vehicle
-- that is gone, and a sheet's stations go before it. Rows already naming a
-- missing row are kept and listed in SchemaOrphans.
{REFERENCE fuel (VehicleId) TO VehicleDetails (VehicleId)};
{REFERENCE TripSheetHDR (VehicleID) TO VehicleDetails (VehicleId)};
{REFERENCE VehicleDriver (VehicleID) TO VehicleDetails (VehicleId)};
{REFERENCE TripSheetDet (TripSheetID) TO TripSheetHDR (TripSheetid)};
