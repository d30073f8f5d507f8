-- The fee side of the school: fee and reduction types, the fee of every class
-- in a year, the invoicing terms, the ledger account of each class and fee,
-- the invoice-number settings, the invoices with their fee lines, and the
-- older fee scheme. Amounts are NUMERIC(12,2).

-- Fee types and reduction types; their ids are given by the database.
CREATE TABLE m_Fee_Master (
    nFeeId {IDENTITY},
    vFeeDesc VARCHAR(100) NOT NULL,
    UNIQUE (vFeeDesc)
);

CREATE TABLE m_reduction_plan (
    rdp_id {IDENTITY},
    rdp_long_text VARCHAR(100) NOT NULL,
    UNIQUE (rdp_long_text)
);

-- The fee of each fee type for one student of a class in a year.
CREATE TABLE Fee_Class_Link (
    nSNo {IDENTITY},
    nfkYearID INTEGER NOT NULL,
    nfkClassID INTEGER NOT NULL,
    nfkFeeTypeID INTEGER NOT NULL,
    nAmount NUMERIC(12,2) NOT NULL DEFAULT 0,
    vSymbol VARCHAR(10),
    UNIQUE (nfkYearID, nfkClassID, nfkFeeTypeID)
);

-- The invoicing terms (fee plan) of a year, named by a month.
CREATE TABLE m_installment_plan_level (
    nfkYearID INTEGER NOT NULL,
    vFeeMonth VARCHAR(40) NOT NULL,
    vFeeDescription VARCHAR(200),
    PRIMARY KEY (nfkYearID, vFeeMonth)
);

-- The ledger account (fac_accmast.pnacccode) of a class's fee.
CREATE TABLE FeeAccounts (
    nFeeID INTEGER NOT NULL,
    nClassId INTEGER NOT NULL,
    nAccCode INTEGER NOT NULL,
    PRIMARY KEY (nClassId, nFeeID)
);

-- Document-number settings. A year may hold several rows; nControlId keeps
-- them apart and gives "the first row" its order. nLastIncreNo is the number
-- the next document carries.
CREATE TABLE tblControlId (
    nControlId {IDENTITY},
    nYearID INTEGER NOT NULL,
    vModuleId VARCHAR(1) NOT NULL,
    vTblName VARCHAR(40) NOT NULL,
    nPrePostFix INTEGER NOT NULL DEFAULT 0,
    vPreFixVal VARCHAR(40),
    vPostFixVal VARCHAR(40),
    bDateIncluded INTEGER NOT NULL DEFAULT 0,
    nSqStartNo BIGINT,
    nLastIncreNo BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX ix_tblcontrolid_name ON tblControlId (vTblName, nYearID);

-- The invoice run of a session: one fee line per student and fee type, and
-- one invoice per parent account. nLineNo keeps the lines in the order they
-- were made.
CREATE TABLE tmpFacStudentFeeBreakup (
    nSessionId BIGINT NOT NULL,
    nYearID INTEGER NOT NULL,
    nClassID INTEGER NOT NULL,
    sAdmnNo VARCHAR(20) NOT NULL,
    nfkAccCode INTEGER NOT NULL,
    valiascode VARCHAR(100),
    nFeeID INTEGER NOT NULL,
    nAmount NUMERIC(12,2) NOT NULL,
    nDiscount INTEGER NOT NULL,
    nTotalAmount NUMERIC(12,2) NOT NULL,
    vNaration TEXT,
    nStudFeeAcount INTEGER NOT NULL,
    nLineNo INTEGER NOT NULL,
    PRIMARY KEY (nSessionId, nLineNo)
);
CREATE INDEX ix_tmpfacstudentfeebreakup_acc ON tmpFacStudentFeeBreakup (nSessionId, nfkAccCode);

CREATE TABLE tmpFacParentDetails (
    nSessionId BIGINT NOT NULL,
    nYearID INTEGER NOT NULL,
    dInvDate DATE NOT NULL,
    nfkAccCode INTEGER NOT NULL,
    valiascode VARCHAR(100),
    vName TEXT,
    nFeeTerm NUMERIC(12,2) NOT NULL,
    nPreviousBalance NUMERIC(12,2) NOT NULL,
    InterestPercent NUMERIC(7,2) NOT NULL,
    nTotalFeeCharged NUMERIC(12,2) NOT NULL,
    vForMonth VARCHAR(40),
    PRIMARY KEY (nSessionId, nfkAccCode)
);

INSERT INTO WorkTables (sTableName) VALUES ('tmpFacStudentFeeBreakup');
INSERT INTO WorkTables (sTableName) VALUES ('tmpFacParentDetails');

-- Saved invoices, one row each, and their fee lines.
CREATE TABLE facParentFeeDetails (
    nYearID INTEGER NOT NULL,
    dInvDate DATE NOT NULL,
    nfkAccCode INTEGER NOT NULL,
    valiascode VARCHAR(100),
    vName TEXT,
    nFeeTerm NUMERIC(12,2) NOT NULL,
    nPreviousBalance NUMERIC(12,2) NOT NULL,
    InterestPercent NUMERIC(7,2) NOT NULL,
    nTotalFeeCharged NUMERIC(12,2) NOT NULL,
    pvtransno VARCHAR(20),
    vInvoiceNumber VARCHAR(60) NOT NULL,
    vForMonth VARCHAR(40),
    vNaration TEXT,
    dDueDate DATE,
    UNIQUE (vInvoiceNumber)
);
CREATE INDEX ix_facparentfeedetails_date ON facParentFeeDetails (dInvDate);
CREATE INDEX ix_facparentfeedetails_term ON facParentFeeDetails (nYearID, vForMonth);

-- A posted line keeps its student's number only as a reference: it stays
-- when the student is deleted.
CREATE TABLE facStudentFeeBreakup (
    nYearID INTEGER NOT NULL,
    nClassID INTEGER NOT NULL,
    sAdmnNo VARCHAR(20),
    nfkAccCode INTEGER NOT NULL,
    valiascode VARCHAR(100),
    nFeeID INTEGER NOT NULL,
    nAmount NUMERIC(12,2) NOT NULL,
    nDiscount INTEGER NOT NULL,
    nTotalAmount NUMERIC(12,2) NOT NULL,
    vNaration TEXT,
    nStudFeeAcount INTEGER NOT NULL,
    vInvoiceNumber VARCHAR(60) NOT NULL,
    nLineNo INTEGER NOT NULL,
    PRIMARY KEY (vInvoiceNumber, nLineNo)
);
CREATE INDEX ix_facstudentfeebreakup_acc ON facStudentFeeBreakup (nfkAccCode);
CREATE INDEX ix_facstudentfeebreakup_admnno ON facStudentFeeBreakup (sAdmnNo);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('facStudentFeeBreakup', 'sAdmnNo', 0);

-- The older fee scheme: fee types with their ACCMAST account, and the fees of
-- a class in a year.
CREATE TABLE FeeTypes (
    nfeeid SMALLINT NOT NULL PRIMARY KEY,
    sfeename VARCHAR(100),
    naccno SMALLINT,
    nos SMALLINT,
    instl SMALLINT,
    One SMALLINT
);

CREATE TABLE ClassFees (
    nyearID SMALLINT NOT NULL,
    nclassiD INTEGER NOT NULL,
    nfeeid INTEGER NOT NULL,
    nfeeamt NUMERIC(12,2),
    nType INTEGER,
    PRIMARY KEY (nyearID, nclassiD, nfeeid)
);

-- Tables that come filled with the database (their rows are kept outside
-- this program); the rows seeded here stand in for them.

-- Fee components: 'INT' the interest percent on overdue balances, 'DIS' the
-- sibling discount percent.
CREATE TABLE m_Fee_Component (
    vComponentID VARCHAR(10) NOT NULL PRIMARY KEY,
    nPercentageVal NUMERIC(7,2) NOT NULL DEFAULT 0
);
INSERT INTO m_Fee_Component (vComponentID, nPercentageVal) VALUES ('INT', 0);
INSERT INTO m_Fee_Component (vComponentID, nPercentageVal) VALUES ('DIS', 0);

CREATE TABLE Currency (
    vSymbol VARCHAR(10) NOT NULL PRIMARY KEY,
    vName VARCHAR(60)
);
INSERT INTO Currency (vSymbol, vName) VALUES ('USD', 'US Dollar');

CREATE TABLE Month_Details (
    Id INTEGER NOT NULL PRIMARY KEY,
    vMonthName VARCHAR(20) NOT NULL UNIQUE
);
INSERT INTO Month_Details (Id, vMonthName) VALUES (1, 'January');
INSERT INTO Month_Details (Id, vMonthName) VALUES (2, 'February');
INSERT INTO Month_Details (Id, vMonthName) VALUES (3, 'March');
INSERT INTO Month_Details (Id, vMonthName) VALUES (4, 'April');
INSERT INTO Month_Details (Id, vMonthName) VALUES (5, 'May');
INSERT INTO Month_Details (Id, vMonthName) VALUES (6, 'June');
INSERT INTO Month_Details (Id, vMonthName) VALUES (7, 'July');
INSERT INTO Month_Details (Id, vMonthName) VALUES (8, 'August');
INSERT INTO Month_Details (Id, vMonthName) VALUES (9, 'September');
INSERT INTO Month_Details (Id, vMonthName) VALUES (10, 'October');
INSERT INTO Month_Details (Id, vMonthName) VALUES (11, 'November');
INSERT INTO Month_Details (Id, vMonthName) VALUES (12, 'December');

-- Fee tokens of a student, their lines, and the tokens whose receipt has been
-- printed (billed).
CREATE TABLE TokenHdr (
    nreceiptno INTEGER NOT NULL PRIMARY KEY,
    dreceiptdate DATE NOT NULL,
    sadmnno VARCHAR(20) NOT NULL,
    namount NUMERIC(12,2)
);
CREATE INDEX ix_tokenhdr_date ON TokenHdr (dreceiptdate);
CREATE INDEX ix_tokenhdr_admnno ON TokenHdr (sadmnno);

CREATE TABLE TokenDet (
    nreceiptno INTEGER NOT NULL,
    nSNo INTEGER NOT NULL,
    nfeeid INTEGER,
    namount NUMERIC(12,2),
    PRIMARY KEY (nreceiptno, nSNo)
);

CREATE TABLE BilledReceipts (
    nreceiptno INTEGER NOT NULL PRIMARY KEY,
    dbilldate DATE
);

-- The older ledger's transactions, reached from a fee receipt's nTranno.
CREATE TABLE TranHdr (
    nTranno INTEGER NOT NULL PRIMARY KEY,
    dTranDate DATE,
    vNarration TEXT
);

CREATE TABLE TranDet (
    nTranno INTEGER NOT NULL,
    nSNo INTEGER NOT NULL,
    naccno INTEGER,
    namount NUMERIC(12,2),
    PRIMARY KEY (nTranno, nSNo)
);

-- A student's standing discount on a fee type in a year.
CREATE TABLE FeeDisc (
    sadmnno VARCHAR(20) NOT NULL,
    nfeeid INTEGER NOT NULL,
    nYearID INTEGER NOT NULL,
    ndiscount NUMERIC(7,2),
    PRIMARY KEY (sadmnno, nfeeid, nYearID)
);

-- The older ledger's accounts: nature rows (ngroupno 0), groups ('G') and
-- accounts ('A'); a student's own account has cacctype 'S' and carries the
-- admission number in sAccsearch.
CREATE TABLE ACCMAST (
    naccno INTEGER NOT NULL PRIMARY KEY,
    saccname VARCHAR(100),
    sAccsearch VARCHAR(20),
    caccnature VARCHAR(2),
    cgroupflag CHAR(1),
    cacctype CHAR(1),
    ngroupno INTEGER
);
CREATE INDEX ix_accmast_search ON ACCMAST (sAccsearch);

-- Fee receipts carry their date, year and amount; their lines the fee and
-- amount.
ALTER TABLE FeeReceiptHdr ADD COLUMN dreceiptdate DATE;
ALTER TABLE FeeReceiptHdr ADD COLUMN nYearID INTEGER;
ALTER TABLE FeeReceiptHdr ADD COLUMN namount NUMERIC(12,2);
ALTER TABLE FeeReceiptDet ADD COLUMN nfeeid INTEGER;
ALTER TABLE FeeReceiptDet ADD COLUMN namount NUMERIC(12,2);

-- A student's tokens, discounts and receipts' transactions go with the student.
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('TokenHdr', 'sadmnno', 1);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('FeeDisc', 'sadmnno', 1);
INSERT INTO AdmnNoDependents (sParentTable, sParentColumn, sChildTable, sChildColumn)
VALUES ('FeeReceiptHdr', 'nTranno', 'TranHdr', 'nTranno');
INSERT INTO AdmnNoDependents (sParentTable, sParentColumn, sChildTable, sChildColumn)
VALUES ('FeeReceiptHdr', 'nTranno', 'TranDet', 'nTranno');
INSERT INTO AdmnNoDependents (sParentTable, sParentColumn, sChildTable, sChildColumn)
VALUES ('TokenHdr', 'nreceiptno', 'TokenDet', 'nreceiptno');
INSERT INTO AdmnNoDependents (sParentTable, sParentColumn, sChildTable, sChildColumn)
VALUES ('TokenHdr', 'nreceiptno', 'BilledReceipts', 'nreceiptno');
