-- The kitchen's purchases name their vendor, and the lines of its purchases
-- and consumption notes their own invoice or note: a vendor still named is
-- not deleted, and a header's lines go before it. Rows already naming a
-- missing row are kept and listed in SchemaOrphans.
CREATE INDEX ix_shoppurchase_vendor ON ShopPurchase (VendorId);
{REFERENCE ShopPurchase (VendorId) TO Vendor (VendorID)};
{REFERENCE ShopPurchaseDetails (InvoiceNo) TO ShopPurchase (InvoiceNo)};
{REFERENCE ConsumptionDetails (CNO) TO Consumption (CNO)};
