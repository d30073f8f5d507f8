-- The sick bay: its code tables, each student's visits to it with the
-- symptoms, escorts and bill lines of a visit, and the bill types.
-- The windows read the code tables by position (id first, name second), so
-- the column orders below are part of the format.

-- Kinds of consultation; nFlag says what a visit of that kind names:
-- 1 a hospital, 2 a doctor, 3 (or anything else) neither.
CREATE TABLE consultation (
    nid INTEGER NOT NULL PRIMARY KEY,
    tDescription VARCHAR(50) NOT NULL,
    nFlag SMALLINT
);

CREATE TABLE symptoms (
    nsymid INTEGER NOT NULL PRIMARY KEY,
    tDescription VARCHAR(100) NOT NULL
);

CREATE TABLE doctor (
    ndoctorid INTEGER NOT NULL PRIMARY KEY,
    tName VARCHAR(45) NOT NULL,
    tAddr VARCHAR(250),
    tPhone VARCHAR(25)
);

-- What a visit's bill is split into. No window keeps this list; it starts with
-- the usual charges of a sick bay.
CREATE TABLE BillTypes (
    nBillTypeId INTEGER NOT NULL PRIMARY KEY,
    tDescription VARCHAR(50) NOT NULL
);
INSERT INTO BillTypes (nBillTypeId, tDescription) VALUES (1, 'Consultation Fee');
INSERT INTO BillTypes (nBillTypeId, tDescription) VALUES (2, 'Medicines');
INSERT INTO BillTypes (nBillTypeId, tDescription) VALUES (3, 'Laboratory Tests');
INSERT INTO BillTypes (nBillTypeId, tDescription) VALUES (4, 'Hospital Charges');
INSERT INTO BillTypes (nBillTypeId, tDescription) VALUES (5, 'Transport');

-- One visit of a student to the sick bay (an "entry"). admnno holds the
-- student's admission number as Students stores it. The hospital columns
-- (nflag admitted, disflag discharged, the discharge date and time) are
-- written for a hospital consultation only; staffflag 1 means the escorts are
-- in studstaff, 0 in studguardian. amount is the sum of the visit's bill lines.
CREATE TABLE StudSickReport (
    id INTEGER NOT NULL PRIMARY KEY,
    admnno VARCHAR(20) NOT NULL,
    dDate DATE,
    time TIME,
    disDate DATE,
    distime TIME,
    tadvice VARCHAR(500),
    tsummary VARCHAR(500),
    nhospitalid INTEGER,
    ndoctorid INTEGER,
    refno VARCHAR(50),
    amount NUMERIC(12,2),
    nflag SMALLINT,
    disflag SMALLINT,
    staffflag SMALLINT,
    ntypeid INTEGER
);
CREATE INDEX ix_studsickreport_admnno ON StudSickReport (admnno);

-- The child rows of a visit, keyed by its id.
CREATE TABLE studsymptoms (
    id INTEGER NOT NULL REFERENCES StudSickReport (id),
    symptomid INTEGER NOT NULL,
    PRIMARY KEY (id, symptomid)
);

-- Staff escorts by their Employee code.
CREATE TABLE studstaff (
    id INTEGER NOT NULL REFERENCES StudSickReport (id),
    tempid INTEGER NOT NULL,
    PRIMARY KEY (id, tempid)
);

-- Family escorts by the list's own text: ' Father', ' Mother' or ' Guardian'.
CREATE TABLE studguardian (
    id INTEGER NOT NULL REFERENCES StudSickReport (id),
    name VARCHAR(20) NOT NULL,
    PRIMARY KEY (id, name)
);

CREATE TABLE StudSickBill (
    id INTEGER NOT NULL REFERENCES StudSickReport (id),
    BillID INTEGER NOT NULL REFERENCES BillTypes (nBillTypeId),
    Amount NUMERIC(12,2) NOT NULL,
    PRIMARY KEY (id, BillID)
);

-- A student's visits go with the student, their child rows before them.
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('StudSickReport', 'admnno', 1);
INSERT INTO AdmnNoDependents (sParentTable, sParentColumn, sChildTable, sChildColumn)
VALUES ('StudSickReport', 'id', 'studsymptoms', 'id');
INSERT INTO AdmnNoDependents (sParentTable, sParentColumn, sChildTable, sChildColumn)
VALUES ('StudSickReport', 'id', 'studstaff', 'id');
INSERT INTO AdmnNoDependents (sParentTable, sParentColumn, sChildTable, sChildColumn)
VALUES ('StudSickReport', 'id', 'studguardian', 'id');
INSERT INTO AdmnNoDependents (sParentTable, sParentColumn, sChildTable, sChildColumn)
VALUES ('StudSickReport', 'id', 'StudSickBill', 'id');
