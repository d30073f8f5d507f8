-- A transfer note's location is kept by the schema: a location still named
-- is not deleted, whichever path deletes it, and no note is stored naming
-- one that is gone. The items, particulars and destinations of the notes'
-- and issues' lines are kept by the program's list of codes: the lines are
-- written again whole at every save, and a line kept from before naming a
-- row deleted then is saved again as it stands. The indexes keep a deletion
-- from reading every note and line.
CREATE INDEX ix_stocktransferdetails_item ON StockTransferDetails (ItemCode);
CREATE INDEX ix_stocktransferdetails_to ON StockTransferDetails (ToLoc);
CREATE INDEX ix_stocktransfer_location ON StockTransfer (LocationCode);
{REFERENCE StockTransfer (LocationCode) TO Location (LocationCode)};
