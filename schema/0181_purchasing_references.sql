-- Purchase orders and invoices name their vendor and items, and their lines
-- their own order or invoice: a vendor or item still named is not deleted,
-- whichever path deletes it, and no order or invoice is stored naming one
-- that is gone. An order's and an invoice's lines go before their header.
-- Rows already naming a missing row are kept and listed in SchemaOrphans.
-- The indexes keep a vendor's and an item's deletion from reading every
-- invoice and line.
CREATE INDEX ix_purchase_vendor ON Purchase (VendorID);
{REFERENCE PurchaseOrderHdr (VendorId) TO Vendor (VendorID)};
{REFERENCE Purchase (VendorID) TO Vendor (VendorID)};
{REFERENCE PurchaseOrderDet (ItemCode) TO Items (Itemcode)};
{REFERENCE PurchaseDetails (ItemCode) TO Items (Itemcode)};
{REFERENCE PurchaseOrderDet (POrderID) TO PurchaseOrderHdr (POrderID)};
{REFERENCE PurchaseDetails (InvoiceNo) TO Purchase (InvoiceNo)};
-- An order line's department (0 for none) and an invoice's order (0 for a
-- direct invoice) are kept by the program's list of codes. The index keeps a
-- department's deletion from reading every order line.
CREATE INDEX ix_purchaseorderdet_dept ON PurchaseOrderDet (DeptID);
