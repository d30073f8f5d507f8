-- Fee tokens, standing discounts and receipts name fee types of the older
-- scheme, and the program that collects the fees writes them: a fee type one
-- of them still names is not deleted, and none is stored naming a fee type
-- that is gone, whichever program writes it. Rows already naming a missing
-- fee type are kept and listed in SchemaOrphans. The indexes keep a fee
-- type's deletion from reading every token, discount and receipt line.
CREATE INDEX ix_tokendet_fee ON TokenDet (nfeeid);
CREATE INDEX ix_feedisc_fee ON FeeDisc (nfeeid);
CREATE INDEX ix_feereceiptdet_fee ON FeeReceiptDet (nfeeid);
{REFERENCE TokenDet (nfeeid) TO FeeTypes (nfeeid)};
{REFERENCE FeeDisc (nfeeid) TO FeeTypes (nfeeid)};
{REFERENCE FeeReceiptDet (nfeeid) TO FeeTypes (nfeeid)};
