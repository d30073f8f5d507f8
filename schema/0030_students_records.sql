-- The student records: one row per student, the student's class in each
-- academic year, the father, mother and guardian, two kin, and the parent
-- accounts that invoicing works from.
--
-- Admission numbers are text and keep the form they were stored in (digits,
-- sometimes with leading zeros); readers match them by their numeric value.
-- Bit-like columns hold 1 or 0.
CREATE TABLE Students (
    sAdmnNo VARCHAR(20) NOT NULL PRIMARY KEY,
    sfirstname TEXT,
    sinitials TEXT,
    smiddlename TEXT,
    slastname TEXT,
    saddress TEXT,
    spostoffice TEXT,
    sdistrict TEXT,
    sstate TEXT,
    spin TEXT,
    sphone TEXT,
    AddrFlag INTEGER,
    sIAddress TEXT,
    sIPostoffice TEXT,
    sIDistrict TEXT,
    sIState TEXT,
    sIPin TEXT,
    sIPhone TEXT,
    tEmrName TEXT,
    tEmrPhone TEXT,
    tEmrMobile TEXT,
    tEmrEmail TEXT,
    nsex INTEGER,
    dbirthdate DATE,
    djoindate DATE,
    snationality TEXT,
    sreligion INTEGER,
    scaste INTEGER,
    ncategory INTEGER,
    npexservice INTEGER,
    sbloodgroup TEXT,
    sidmark TEXT,
    tPrinci TEXT,
    tPrinciEMail TEXT,
    tPrinciPhone TEXT,
    stcno TEXT,
    stcfrom TEXT,
    sSchoolMail TEXT,
    nScholastic INTEGER,
    nInterestSG INTEGER,
    nFClass INTEGER,
    nTClass INTEGER,
    nStateID INTEGER,
    nCounID INTEGER,
    sactive CHAR(1) NOT NULL DEFAULT 'Y',
    schoolid INTEGER NOT NULL DEFAULT 1,
    feeInstl INTEGER,
    feeDisc INTEGER,
    nrouteid INTEGER,
    nlocid INTEGER,
    nParentCode INTEGER,
    cEnquiry CHAR(1) NOT NULL DEFAULT 'N',
    nJoinedClassID INTEGER,
    nCurrentClassId INTEGER,
    nLeftClassID INTEGER,
    stcissuedate DATE,
    issueTcNo INTEGER,
    sphoto {BLOB}
);
-- Look-ups by the numeric value of a typed number.
CREATE INDEX ix_students_admnno_value ON Students (ltrim(sAdmnNo, '0'));
CREATE INDEX ix_students_parentcode ON Students (nParentCode);

-- One row per student and academic year; promoted is 'N' on the row that holds
-- the student in that class for that year, 'Y' once the student has left it.
-- nClassNo is the roll number within class and division (0 or null: none yet).
CREATE TABLE StudentClass (
    sadmnno VARCHAR(20) NOT NULL,
    nYearID INTEGER NOT NULL,
    nclassid INTEGER NOT NULL,
    cdivisionid VARCHAR(4) NOT NULL,
    ngroupid INTEGER NOT NULL DEFAULT 0,
    nClassNo INTEGER,
    promoted CHAR(1) NOT NULL DEFAULT 'N',
    PRIMARY KEY (sadmnno, nYearID)
);
CREATE INDEX ix_studentclass_class ON StudentClass (nYearID, nclassid, cdivisionid);

-- The father ('F'), mother ('M') and guardian ('G') of a student, at most one
-- row of each. nparentid is the largest id plus one.
CREATE TABLE Parent (
    sadmnno VARCHAR(20) NOT NULL,
    nparentid INTEGER NOT NULL PRIMARY KEY,
    sparentname TEXT,
    sresaddress TEXT,
    sDesignation TEXT,
    soffaddress TEXT,
    sphone TEXT,
    soffphone TEXT,
    semail TEXT,
    smobile TEXT,
    crelation CHAR(1),
    nprofession INTEGER,
    sRelWithStud TEXT,
    sEmrContactNo TEXT,
    nincome NUMERIC(12,2),
    UNIQUE (sadmnno, crelation)
);

-- The first ('1') and second ('2') kin of a student: copies taken at the save,
-- with the kin's own admission number when the kin is a student here.
CREATE TABLE KinDetails (
    sadmnno VARCHAR(20) NOT NULL,
    kname TEXT,
    sclassname TEXT,
    divname VARCHAR(4),
    kinsadmnno VARCHAR(20),
    srelation TEXT,
    kinstatus CHAR(1) NOT NULL,
    PRIMARY KEY (sadmnno, kinstatus)
);

-- The parent accounts; students name theirs in Students.nParentCode and
-- invoicing joins nAccCode to the accounts' ledgers.
CREATE TABLE ParentMaster (
    nParentCode INTEGER NOT NULL PRIMARY KEY,
    vName TEXT NOT NULL,
    vAddress TEXT NOT NULL,
    vPhone TEXT,
    vMobile TEXT,
    vFax TEXT,
    nProfessionId INTEGER,
    vOfficialAddress TEXT,
    vDesignation TEXT,
    vOfficialPhone TEXT,
    vAnnualIncome TEXT,
    nAccCode INTEGER
);

-- Every column of every table that carries a student's admission number, so
-- that deleting a student or changing the number reaches all of them in one
-- transaction. nOwnsRow 1: the row belongs to the student and is deleted with
-- the student; 0: the row only refers to the student (a kin, an enquiry's
-- conversion) and keeps its place with the column emptied. Each subsystem adds
-- its own columns in the migration that creates them.
CREATE TABLE AdmnNoColumns (
    sTableName VARCHAR(64) NOT NULL,
    sColumnName VARCHAR(64) NOT NULL,
    nOwnsRow INTEGER NOT NULL DEFAULT 1,
    PRIMARY KEY (sTableName, sColumnName)
);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('Students', 'sAdmnNo', 1);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('StudentClass', 'sadmnno', 1);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('Parent', 'sadmnno', 1);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('KinDetails', 'sadmnno', 1);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('KinDetails', 'kinsadmnno', 0);
