-- A class's fees, its fee accounts and the lines of saved invoices name the
-- class: a class still named is not deleted, whichever path deletes it, and
-- no row is stored naming a class that is gone. The indexes keep a class's
-- deletion from reading every fee and invoice line.
CREATE INDEX ix_classfees_class ON ClassFees (nclassiD);
CREATE INDEX ix_fee_class_link_class ON Fee_Class_Link (nfkClassID);
CREATE INDEX ix_facstudentfeebreakup_class ON facStudentFeeBreakup (nClassID);
{REFERENCE ClassFees (nclassiD) TO Classes (nclassid)};
{REFERENCE Fee_Class_Link (nfkClassID) TO Classes (nclassid)};
{REFERENCE FeeAccounts (nClassId) TO Classes (nclassid)};
{REFERENCE facStudentFeeBreakup (nClassID) TO Classes (nclassid)};

-- The lines of fee tokens and receipts name their token or receipt, which
-- goes only after them (a student's tokens and receipts go with their
-- lines); the older ledger's accounts, which this program never deletes, are
-- named by fee types and transaction lines.
{REFERENCE TokenDet (nreceiptno) TO TokenHdr (nreceiptno)};
{REFERENCE FeeReceiptDet (nreceiptno) TO FeeReceiptHdr (nreceiptno)};
{REFERENCE FeeTypes (naccno) TO ACCMAST (naccno)};
{REFERENCE TranDet (naccno) TO ACCMAST (naccno)};
