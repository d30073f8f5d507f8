-- The medical code tables, each student's medical record and the lists that
-- tie a student to the code tables. Code tables keep their columns in this
-- order: the windows read the id first and the name second.

CREATE TABLE InsuranceCompany (
    nCompanyId INTEGER NOT NULL PRIMARY KEY,
    tName VARCHAR(100) NOT NULL,
    tAddr VARCHAR(250),
    tPhone VARCHAR(45)
);

-- nFlag 0: an uncommon disease; 1: a common or frequently suffered illness.
CREATE TABLE Diseases (
    nDiseaseId INTEGER NOT NULL PRIMARY KEY,
    tDescription VARCHAR(100) NOT NULL,
    nFlag SMALLINT NOT NULL DEFAULT 0
);

-- nDiseaseId: the disease the medicine is given for.
CREATE TABLE Medicines (
    nMedId INTEGER NOT NULL PRIMARY KEY,
    tDescription VARCHAR(100) NOT NULL,
    nDiseaseId INTEGER NOT NULL
);

-- nFlag 1: a drug allergy; 2: a food allergy; 3: both.
CREATE TABLE AllergicReactions (
    nReactionId INTEGER NOT NULL PRIMARY KEY,
    tDescription VARCHAR(100) NOT NULL,
    nFlag SMALLINT NOT NULL DEFAULT 1
);

CREATE TABLE Deformity (
    PHId INTEGER NOT NULL PRIMARY KEY,
    tDescription VARCHAR(100) NOT NULL
);

CREATE TABLE Vaccination (
    nVaccId INTEGER NOT NULL PRIMARY KEY,
    tDescription VARCHAR(100) NOT NULL
);

-- The hospitals, shared by the medical record (a student's preferred
-- hospitals) and the sick bay (where a sick student was taken).
CREATE TABLE Hospital (
    nHospitalId INTEGER NOT NULL PRIMARY KEY,
    tName VARCHAR(45) NOT NULL,
    tAddr VARCHAR(250),
    tPhone VARCHAR(25)
);

-- One medical record per student, the same in every academic year. A question
-- answered 0 leaves its details null; the comments are kept only with a full
-- medical examination.
CREATE TABLE StudMedical (
    nadmnno VARCHAR(20) NOT NULL PRIMARY KEY,
    tdocname VARCHAR(100),
    tdocaddr VARCHAR(250),
    tdocphone VARCHAR(45),
    nheight NUMERIC(7,2),
    nweight NUMERIC(7,2),
    nfamilyhistory SMALLINT,
    nhepatitis SMALLINT,
    nseriousinjury SMALLINT,
    tinjurydetails TEXT,
    nmedication SMALLINT,
    tmedicationdetails TEXT,
    nsurgery SMALLINT,
    tsurgerydetails TEXT,
    nmedicalexam SMALLINT,
    tmedicalexamdetails TEXT,
    tmedpsycomments TEXT,
    nmedicalinsurance SMALLINT
);

-- A student's medication: the medicine given for each disease.
CREATE TABLE StudMedication (
    nAdmnno VARCHAR(20) NOT NULL,
    nDiseaseId INTEGER NOT NULL,
    nMedId INTEGER NOT NULL,
    PRIMARY KEY (nAdmnno, nDiseaseId, nMedId)
);

-- Kept for older data only: the medical record saves medication in
-- StudMedication and clears a student's rows here.
CREATE TABLE StudMedicines (
    nadmnno VARCHAR(20) NOT NULL,
    nmedid INTEGER NOT NULL,
    PRIMARY KEY (nadmnno, nmedid)
);

-- The ticked entries of a student's lists. StudDiseases holds the diseases
-- and the frequently suffered illnesses alike.
CREATE TABLE StudDiseases (
    nadmnno VARCHAR(20) NOT NULL,
    ndiseaseid INTEGER NOT NULL,
    PRIMARY KEY (nadmnno, ndiseaseid)
);
CREATE TABLE StudVaccination (
    nadmnno VARCHAR(20) NOT NULL,
    nvaccid INTEGER NOT NULL,
    PRIMARY KEY (nadmnno, nvaccid)
);
CREATE TABLE StudAllergy (
    nadmnno VARCHAR(20) NOT NULL,
    nreactionid INTEGER NOT NULL,
    PRIMARY KEY (nadmnno, nreactionid)
);
CREATE TABLE StudDeformity (
    nadmnno VARCHAR(20) NOT NULL,
    PHId INTEGER NOT NULL,
    PRIMARY KEY (nadmnno, PHId)
);
CREATE TABLE StudInsurance (
    nadmnno VARCHAR(20) NOT NULL,
    ncompanyid INTEGER NOT NULL,
    PRIMARY KEY (nadmnno, ncompanyid)
);
CREATE TABLE StudHospital (
    nadmnno VARCHAR(20) NOT NULL,
    nhospitalid INTEGER NOT NULL,
    PRIMARY KEY (nadmnno, nhospitalid)
);

INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('StudMedical', 'nadmnno', 1);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('StudMedication', 'nAdmnno', 1);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('StudMedicines', 'nadmnno', 1);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('StudDiseases', 'nadmnno', 1);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('StudVaccination', 'nadmnno', 1);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('StudAllergy', 'nadmnno', 1);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('StudDeformity', 'nadmnno', 1);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('StudInsurance', 'nadmnno', 1);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('StudHospital', 'nadmnno', 1);

-- Work tables of the medical reports: the students and the code-table entries
-- ticked for printing, per running program.
CREATE TABLE tempMedAdmnNo (
    nSessionId BIGINT NOT NULL,
    nadmnno VARCHAR(20) NOT NULL,
    PRIMARY KEY (nSessionId, nadmnno)
);
CREATE TABLE tempMedIds (
    nSessionId BIGINT NOT NULL,
    nid INTEGER NOT NULL,
    PRIMARY KEY (nSessionId, nid)
);
INSERT INTO WorkTables (sTableName) VALUES ('tempMedAdmnNo');
INSERT INTO WorkTables (sTableName) VALUES ('tempMedIds');
