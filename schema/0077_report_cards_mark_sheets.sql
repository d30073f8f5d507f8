-- The primary, reception and secondary mark sheets: one head per student,
-- class, division, term, assessment type and year, and its subject or topic
-- rows tied to it by MarkID. Heads go with their student, their rows with them.

-- nReserved is written 0 and read by nothing.
CREATE TABLE PrimaryMarkHead (
    MarkID INTEGER NOT NULL PRIMARY KEY,
    nClassID INTEGER,
    nDivisionid VARCHAR(4),
    nReserved INTEGER,
    sAdmnno VARCHAR(20),
    Termid INTEGER,
    nExamTypeID INTEGER,
    vNextTerm VARCHAR(100),
    vNextTermB VARCHAR(100),
    nYearID INTEGER,
    Remark TEXT,
    vDirectorstudies VARCHAR(100),
    vHeadDorms VARCHAR(100),
    vHeadSchool VARCHAR(100),
    vDormsRept TEXT,
    vDirectorRpt TEXT,
    vHeadSchoolRpt TEXT,
    UNIQUE (nClassID, nDivisionid, Termid, sAdmnno, nExamTypeID, nYearID)
);
CREATE INDEX ix_primarymarkhead_student ON PrimaryMarkHead (sAdmnno);

CREATE TABLE PrimaryMarkDetail (
    MarkID INTEGER NOT NULL,
    nSubjectID INTEGER NOT NULL,
    vComments TEXT,
    cGrade VARCHAR(10),
    cTargetGrade VARCHAR(10),
    cEffort VARCHAR(10),
    nTeacherID INTEGER,
    PRIMARY KEY (MarkID, nSubjectID)
);

CREATE TABLE ReceptionMrkHD (
    MarkID INTEGER NOT NULL PRIMARY KEY,
    nClassID INTEGER,
    nDivisionID VARCHAR(4),
    sAdmnno VARCHAR(20),
    termID INTEGER,
    nExamTypeID INTEGER,
    nYearID INTEGER,
    NextTerm TEXT,
    Remark TEXT,
    vDirectorstudies VARCHAR(100),
    vHeadSchool VARCHAR(100),
    vClassTeacher VARCHAR(200),
    vYrsRep TEXT,
    UNIQUE (nClassID, nDivisionID, termID, sAdmnno, nExamTypeID, nYearID)
);
CREATE INDEX ix_receptionmrkhd_student ON ReceptionMrkHD (sAdmnno);

-- nSubjTopicID 0: a topic that is not in RecpMstr; such rows may repeat.
-- nRowNo keeps the order the rows were entered in.
CREATE TABLE ReceptionMarkDetl (
    MarkID INTEGER NOT NULL,
    nSubjTopicID INTEGER,
    vComment TEXT,
    nRowNo INTEGER
);
CREATE INDEX ix_receptionmarkdetl_mark ON ReceptionMarkDetl (MarkID);

CREATE TABLE SecondaryMarkHeader (
    MarkID INTEGER NOT NULL PRIMARY KEY,
    nClassID INTEGER,
    nDivisionid VARCHAR(4),
    nReserved INTEGER,
    sAdmnno VARCHAR(20),
    Termid INTEGER,
    nExamTypeID INTEGER,
    nYearID INTEGER,
    UNIQUE (nClassID, nDivisionid, Termid, sAdmnno, nExamTypeID, nYearID)
);
CREATE INDEX ix_secondarymarkheader_student ON SecondaryMarkHeader (sAdmnno);

CREATE TABLE SecondaryMarkDetail (
    MarkID INTEGER NOT NULL,
    nSubjectID INTEGER NOT NULL,
    nMark NUMERIC(7,2),
    nTeacherID INTEGER,
    nMaxMark NUMERIC(7,2),
    PRIMARY KEY (MarkID, nSubjectID)
);

INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('PrimaryMarkHead', 'sAdmnno', 1);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('ReceptionMrkHD', 'sAdmnno', 1);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('SecondaryMarkHeader', 'sAdmnno', 1);
INSERT INTO AdmnNoDependents (sParentTable, sParentColumn, sChildTable, sChildColumn)
VALUES ('PrimaryMarkHead', 'MarkID', 'PrimaryMarkDetail', 'MarkID');
INSERT INTO AdmnNoDependents (sParentTable, sParentColumn, sChildTable, sChildColumn)
VALUES ('ReceptionMrkHD', 'MarkID', 'ReceptionMarkDetl', 'MarkID');
INSERT INTO AdmnNoDependents (sParentTable, sParentColumn, sChildTable, sChildColumn)
VALUES ('SecondaryMarkHeader', 'MarkID', 'SecondaryMarkDetail', 'MarkID');
