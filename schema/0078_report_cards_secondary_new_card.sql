-- The newer secondary report card: one head per student, class, division,
-- term, assessment type and year; its subject rows, the topics recorded as
-- covered and the work-habit grades per subject hang on its MarkID.
CREATE TABLE SecNewRptCrdHead (
    MarkID INTEGER NOT NULL PRIMARY KEY,
    nClassID INTEGER NOT NULL,
    nDivisionID VARCHAR(4) NOT NULL,
    sAdmnno VARCHAR(20) NOT NULL,
    termID INTEGER NOT NULL,
    nExamTypeID INTEGER NOT NULL,
    nYearID INTEGER NOT NULL,
    vDirectorstudies VARCHAR(100),
    vHeadSchool VARCHAR(100),
    vClsTeachComent TEXT,
    UNIQUE (nClassID, nDivisionID, termID, nExamTypeID, nYearID, sAdmnno)
);
CREATE INDEX ix_secnewrptcrdhead_student ON SecNewRptCrdHead (sAdmnno);

-- CommentID 0: no comment; nTeacherID 0: no teacher.
CREATE TABLE SecNewRptCrdDetMain (
    MarkID INTEGER NOT NULL,
    nSubjectID INTEGER NOT NULL,
    CommentID INTEGER,
    cTargetGrade VARCHAR(10),
    cGrade VARCHAR(10),
    nTeacherID INTEGER,
    PRIMARY KEY (MarkID, nSubjectID)
);

CREATE TABLE SecNewRptCrdDetTopicCvd (
    MarkId INTEGER NOT NULL,
    nfkTopicIDHdr INTEGER NOT NULL,
    nfkTopicDetID INTEGER NOT NULL,
    PRIMARY KEY (MarkId, nfkTopicIDHdr, nfkTopicDetID)
);

-- The work habits of a year and the targets (grade codes) shared by all
-- years; their ids are given by the database. A habit graded on a card
-- cannot be deleted.
CREATE TABLE m_WrkHabits (
    nWrkID {IDENTITY},
    vWrkDesc VARCHAR(200),
    cTrgGrd VARCHAR(20),
    nYearID INTEGER
);
CREATE INDEX ix_m_wrkhabits_year ON m_WrkHabits (nYearID);

CREATE TABLE m_WrkHabits_Target (
    nWrkID {IDENTITY},
    vWrkIDDesc VARCHAR(20),
    vWrkDesc VARCHAR(200)
);

-- One grade per card, subject and habit; vWrkIDDesc keeps the habit's
-- description as it read when the grade was written.
CREATE TABLE SecNewRptCrdDetWrkHabit (
    MarkID INTEGER NOT NULL,
    nfkSubjectID INTEGER NOT NULL,
    nfkWrkID INTEGER NOT NULL REFERENCES m_WrkHabits (nWrkID),
    vWrkIDDesc VARCHAR(200),
    cGrade VARCHAR(20),
    PRIMARY KEY (MarkID, nfkSubjectID, nfkWrkID)
);
CREATE INDEX ix_secnewrptcrddetwrkhabit_habit ON SecNewRptCrdDetWrkHabit (nfkWrkID);

-- The topics covered of a year, class, term, assessment type and subject,
-- numbered within their list from 1.
CREATE TABLE m_TopicDetailsHdr (
    nTopicID INTEGER NOT NULL PRIMARY KEY,
    nYearId INTEGER NOT NULL,
    nClassID INTEGER NOT NULL,
    nTermId INTEGER NOT NULL,
    nExamTypeID INTEGER NOT NULL,
    nSubjectID INTEGER NOT NULL,
    UNIQUE (nYearId, nClassID, nTermId, nExamTypeID, nSubjectID)
);

CREATE TABLE m_TopicDetailsDet (
    nTopicIDHdr INTEGER NOT NULL,
    nTopicDetID INTEGER NOT NULL,
    vTopicDesc TEXT,
    PRIMARY KEY (nTopicIDHdr, nTopicDetID)
);

-- Filled just before a new report card prints: each subject's topics covered.
CREATE TABLE tmpTopicCovered (
    nSessionId BIGINT NOT NULL,
    MarkID INTEGER,
    sAdmnNo VARCHAR(20),
    nSubjectId INTEGER,
    vTopicCovered TEXT
);
CREATE INDEX ix_tmptopiccovered_session ON tmpTopicCovered (nSessionId);
INSERT INTO WorkTables (sTableName) VALUES ('tmpTopicCovered');

INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('SecNewRptCrdHead', 'sAdmnno', 1);
INSERT INTO AdmnNoDependents (sParentTable, sParentColumn, sChildTable, sChildColumn)
VALUES ('SecNewRptCrdHead', 'MarkID', 'SecNewRptCrdDetMain', 'MarkID');
INSERT INTO AdmnNoDependents (sParentTable, sParentColumn, sChildTable, sChildColumn)
VALUES ('SecNewRptCrdHead', 'MarkID', 'SecNewRptCrdDetTopicCvd', 'MarkId');
INSERT INTO AdmnNoDependents (sParentTable, sParentColumn, sChildTable, sChildColumn)
VALUES ('SecNewRptCrdHead', 'MarkID', 'SecNewRptCrdDetWrkHabit', 'MarkID');
