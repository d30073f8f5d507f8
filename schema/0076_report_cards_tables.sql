-- Mark sheets: one head per class, division, subject, term, assessment type
-- and year (ngroupid is kept, written 0 and never used to find a sheet), one
-- row per student with the mark and the grades.
CREATE TABLE ExamMarkHDR (
    MarkID INTEGER NOT NULL PRIMARY KEY,
    nClassID INTEGER,
    nDivisionID VARCHAR(4),
    ngroupid INTEGER,
    nSubjectID INTEGER NOT NULL,
    termID INTEGER,
    nExamTypeID INTEGER,
    nYearID INTEGER,
    nMaxMark NUMERIC(7,2),
    nMinMark NUMERIC(7,2),
    UNIQUE (nClassID, nDivisionID, termID, nSubjectID, nExamTypeID, nYearID)
);
CREATE INDEX ix_exammarkhdr_year ON ExamMarkHDR (nYearID, nClassID, nDivisionID);

-- attendence: 'p' when the student sat the assessment, 'a' when absent.
CREATE TABLE ExamMarkDet (
    MarkID INTEGER NOT NULL,
    sAdmnNo VARCHAR(20),
    nMark NUMERIC(7,2),
    remark VARCHAR(100),
    examGr VARCHAR(10),
    termGr VARCHAR(10),
    attendence VARCHAR(2),
    YearGr VARCHAR(10),
    AllExamGr VARCHAR(10),
    AllTermGr VARCHAR(10),
    AllYearGr VARCHAR(10),
    UNIQUE (MarkID, sAdmnNo)
);
CREATE INDEX ix_exammarkdet_student ON ExamMarkDet (sAdmnNo);

-- Report cards: one head per student, class, division, term, assessment type
-- and year, with the heads' names copied from the school's record when the
-- card is saved; one row per subject.
CREATE TABLE PrimaryRepHdr (
    MarkID INTEGER NOT NULL PRIMARY KEY,
    nClassID INTEGER,
    nDivisionID VARCHAR(4),
    nGroupID INTEGER,
    sAdmnno VARCHAR(20),
    termID INTEGER,
    nExamTypeID INTEGER,
    vNextTerm VARCHAR(100),
    vNextTermB VARCHAR(100),
    nYearID INTEGER,
    Remark TEXT,
    vSectionHeadName VARCHAR(100),
    vHODName VARCHAR(100),
    vPrincipalName VARCHAR(100),
    VDormsrept TEXT,
    VDirectorRpt TEXT,
    vHeadSchoolRpt TEXT,
    UNIQUE (nClassID, nDivisionID, termID, sAdmnno, nExamTypeID, nYearID)
);
CREATE INDEX ix_primaryrephdr_student ON PrimaryRepHdr (sAdmnno);

-- CommentID 0: a comment that is not one of the stored comments; nTeacherID 0: none.
CREATE TABLE PrimaryRepDet (
    MarkID INTEGER NOT NULL,
    nSubjectID INTEGER NOT NULL,
    CommentID INTEGER,
    cGrade VARCHAR(10),
    cTargetGrade VARCHAR(10),
    cEffort VARCHAR(10),
    nTeacherID INTEGER,
    PRIMARY KEY (MarkID, nSubjectID)
);

-- Reception reports: one comment per subject and a general comment.
CREATE TABLE ReceptionRepHdr (
    MarkID INTEGER NOT NULL PRIMARY KEY,
    nClassID INTEGER,
    nDivisionid VARCHAR(4),
    nGroupID INTEGER,
    sAdmnno VARCHAR(20),
    Termid INTEGER,
    nExamTypeID INTEGER,
    nYearID INTEGER,
    Remark TEXT,
    UNIQUE (nClassID, nDivisionid, Termid, sAdmnno, nExamTypeID, nYearID)
);
CREATE INDEX ix_receptionrephdr_student ON ReceptionRepHdr (sAdmnno);

CREATE TABLE ReceptionRepDet (
    MarkID INTEGER NOT NULL,
    nSubjectID INTEGER NOT NULL,
    CommentID INTEGER,
    PRIMARY KEY (MarkID, nSubjectID)
);

-- Filled just before a report card prints, for the card being printed: the
-- date of birth, the days absent and the attendance of the term, the class
-- teacher, and each subject with its teacher.
CREATE TABLE tmpSecondaryRep1 (
    nSessionId BIGINT NOT NULL,
    MarkID INTEGER,
    DOB VARCHAR(40),
    DaysAbsent NUMERIC(6,1),
    TotDays INTEGER,
    Attendance NUMERIC(7,2),
    ClassTeacher VARCHAR(200)
);
CREATE INDEX ix_tmpsecondaryrep1_session ON tmpSecondaryRep1 (nSessionId);

CREATE TABLE tmpSecondaryRep (
    nSessionId BIGINT NOT NULL,
    MarkID INTEGER,
    SubID INTEGER,
    SubClsTeacher VARCHAR(300)
);
CREATE INDEX ix_tmpsecondaryrep_session ON tmpSecondaryRep (nSessionId);

INSERT INTO WorkTables (sTableName) VALUES ('tmpSecondaryRep1');
INSERT INTO WorkTables (sTableName) VALUES ('tmpSecondaryRep');

-- A student's sheet rows and cards go with the student.
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('ExamMarkDet', 'sAdmnNo', 1);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('PrimaryRepHdr', 'sAdmnno', 1);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('ReceptionRepHdr', 'sAdmnno', 1);
INSERT INTO AdmnNoDependents (sParentTable, sParentColumn, sChildTable, sChildColumn)
VALUES ('PrimaryRepHdr', 'MarkID', 'PrimaryRepDet', 'MarkID');
INSERT INTO AdmnNoDependents (sParentTable, sParentColumn, sChildTable, sChildColumn)
VALUES ('ReceptionRepHdr', 'MarkID', 'ReceptionRepDet', 'MarkID');
