-- Stock issues and transfer notes name items, item particulars and
-- locations: one still named is not deleted, whichever path deletes it, and
-- no note is stored naming one that is gone. Rows already naming a missing
-- row are kept and listed in SchemaOrphans. The indexes keep a deletion from
-- reading every note line.
CREATE INDEX ix_stocktransferdetails_item ON StockTransferDetails (ItemCode);
CREATE INDEX ix_stocktransferdetails_from ON StockTransferDetails (fromLoc);
CREATE INDEX ix_stocktransferdetails_to ON StockTransferDetails (ToLoc);
CREATE INDEX ix_stocktransfer_location ON StockTransfer (LocationCode);
{REFERENCE StockIssueDet (ItemCode) TO Items (Itemcode)};
{REFERENCE StockTransferDetails (ItemCode) TO Items (Itemcode)};
{REFERENCE StockTransferDetails (ParticularId) TO ItemDesc (particularid)};
{REFERENCE StockTransferDetails (fromLoc) TO Location (LocationCode)};
{REFERENCE StockTransferDetails (ToLoc) TO Location (LocationCode)};
{REFERENCE StockTransfer (LocationCode) TO Location (LocationCode)};
