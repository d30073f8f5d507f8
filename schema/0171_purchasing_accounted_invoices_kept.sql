-- An accounted purchase invoice stands in the accounts as its voucher posted
-- it: one whose vendor went under an earlier release, and which no vendor of
-- the credited ledger account can take, is kept naming no vendor, with the
-- gone vendor's number in sGoneVendor; its amounts, lines and voucher stay.
-- Every other invoice names its vendor.
{ALLOW NULL Purchase (VendorID)};
ALTER TABLE Purchase ADD COLUMN sGoneVendor VARCHAR(20);
{ADD CHECK Purchase ck_purchase_vendor (VendorID IS NOT NULL OR (Status = 'A' AND sGoneVendor IS NOT NULL))};
