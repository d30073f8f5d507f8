-- Lesson topics of each class and subject, with their twelve teaching notes.
-- The notes are never Null: an empty box is stored as an empty text.
CREATE TABLE Topic (
    ntopicid INTEGER NOT NULL PRIMARY KEY,
    ttopicname VARCHAR(50) NOT NULL,
    nsubjectid INTEGER NOT NULL,
    nclassid INTEGER NOT NULL,
    taims VARCHAR(150) NOT NULL DEFAULT '',
    tresources VARCHAR(150) NOT NULL DEFAULT '',
    tsyllabus VARCHAR(150) NOT NULL DEFAULT '',
    tadministration VARCHAR(150) NOT NULL DEFAULT '',
    tkeywords VARCHAR(150) NOT NULL DEFAULT '',
    trecap VARCHAR(150) NOT NULL DEFAULT '',
    toverview VARCHAR(150) NOT NULL DEFAULT '',
    tprocedure VARCHAR(150) NOT NULL DEFAULT '',
    tlimited VARCHAR(150) NOT NULL DEFAULT '',
    tsummary VARCHAR(150) NOT NULL DEFAULT '',
    trecord VARCHAR(150) NOT NULL DEFAULT '',
    thomework VARCHAR(150) NOT NULL DEFAULT ''
);
CREATE INDEX ix_topic_class_subject ON Topic (nclassid, nsubjectid, ntopicid);

-- The subjects offered for a class: the sub-subjects of the class's subjects,
-- in any year, each once.
CREATE VIEW topic2 AS
SELECT DISTINCT c.nclassid, c.sclassname, s.nsubjectid, s.ssubjectname
FROM ClassSubjects cs
JOIN Classes c ON c.nclassid = cs.nclassid
JOIN Subjects s ON s.nMainId = cs.nsubjectid;

-- A teacher's plan of the topics to cover in one month of a year, for one
-- class, division and subject: one header per selection, one row per topic.
CREATE TABLE YearPlanHdr (
    YPlanID INTEGER NOT NULL PRIMARY KEY,
    nYearID INTEGER NOT NULL,
    nClassID INTEGER NOT NULL,
    div VARCHAR(4) NOT NULL,
    nSubjectID INTEGER NOT NULL,
    TEmpID INTEGER NOT NULL,
    tMonth INTEGER NOT NULL,
    UNIQUE (nYearID, nClassID, div, nSubjectID, TEmpID, tMonth)
);
CREATE INDEX ix_yearplanhdr_month ON YearPlanHdr (nYearID, nClassID, nSubjectID, tMonth);

CREATE TABLE YearPlanDtls (
    YPlanID INTEGER NOT NULL,
    nTopicID INTEGER NOT NULL,
    PRIMARY KEY (YPlanID, nTopicID)
);

-- The same for one week of a month; the week is a text ("Week 1" .. "Week 5"
-- or typed), stored trimmed.
CREATE TABLE WeekPlanHdr (
    WPlanID INTEGER NOT NULL PRIMARY KEY,
    nYearID INTEGER NOT NULL,
    nClassID INTEGER NOT NULL,
    div VARCHAR(4) NOT NULL,
    nSubjectID INTEGER NOT NULL,
    TEmpID INTEGER NOT NULL,
    tMonth INTEGER NOT NULL,
    tweek VARCHAR(30) NOT NULL,
    UNIQUE (nYearID, nClassID, div, nSubjectID, TEmpID, tMonth, tweek)
);
CREATE INDEX ix_weekplanhdr_month ON WeekPlanHdr (nYearID, nClassID, nSubjectID, tMonth);

CREATE TABLE WeekPlanDtls (
    WPlanID INTEGER NOT NULL,
    nTopicID INTEGER NOT NULL,
    PRIMARY KEY (WPlanID, nTopicID)
);

-- For a month's year plan, whether each topic is on schedule ('Y', 'N' or
-- empty) and a remark; a plan's rows are always replaced together.
CREATE TABLE YearPlanComplete (
    nSno INTEGER NOT NULL PRIMARY KEY,
    nYearPlanID INTEGER NOT NULL,
    nTopicId INTEGER NOT NULL,
    cComplete VARCHAR(1) NOT NULL DEFAULT '',
    vReason VARCHAR(255) NOT NULL DEFAULT '',
    UNIQUE (nYearPlanID, nTopicId)
);
