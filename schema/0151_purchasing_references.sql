-- Purchase orders and invoices name their vendor, and their lines their own
-- order or invoice: a vendor still named is not deleted, whichever path
-- deletes it, no order or invoice is stored naming a vendor that is gone,
-- and an order's and an invoice's lines go before their header. Rows already
-- naming a missing row are kept and listed in SchemaOrphans. The index keeps
-- a vendor's deletion from reading every invoice.
CREATE INDEX ix_purchase_vendor ON Purchase (VendorID);
{REFERENCE PurchaseOrderHdr (VendorId) TO Vendor (VendorID)};
{REFERENCE Purchase (VendorID) TO Vendor (VendorID)};
{REFERENCE PurchaseOrderDet (POrderID) TO PurchaseOrderHdr (POrderID)};
{REFERENCE PurchaseDetails (InvoiceNo) TO Purchase (InvoiceNo)};
-- A line's item, its department (0 for none) and an invoice's order (0 for a
-- direct invoice) are kept by the program's list of codes: the lines are
-- written again whole at every save, and a line kept from before naming an
-- item deleted then is saved again as it stands. The index keeps a
-- department's deletion from reading every order line.
CREATE INDEX ix_purchaseorderdet_dept ON PurchaseOrderDet (DeptID);
