-- A trip sheet's stations name their sheet, and go before it. Stations
-- already naming a missing sheet are kept and listed in SchemaOrphans.
{REFERENCE TripSheetDet (TripSheetID) TO TripSheetHDR (TripSheetid)};
