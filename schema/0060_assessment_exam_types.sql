-- The kinds of assessment (tests, examinations) marks and report cards are
-- recorded for; cflag is 1 for a term examination.
CREATE TABLE ExamTypes (
    nExamTypeid INTEGER NOT NULL PRIMARY KEY,
    sExamTypeName VARCHAR(50) NOT NULL,
    cflag INTEGER NOT NULL DEFAULT 0
);

-- The mark setup: the maximum and pass mark of each subject of a class and
-- group for one assessment type. The key keeps a second seeding of the same
-- assessment type from doubling the rows.
CREATE TABLE ExamMark (
    nexamtypeid INTEGER NOT NULL,
    nclassid INTEGER NOT NULL,
    ngroupid INTEGER NOT NULL,
    nsubjectid INTEGER NOT NULL,
    nmaxmark NUMERIC(6,2) NOT NULL DEFAULT 0,
    nminmark NUMERIC(6,2) NOT NULL DEFAULT 0,
    PRIMARY KEY (nexamtypeid, nclassid, ngroupid, nsubjectid)
);
CREATE INDEX ix_exammark_class ON ExamMark (nclassid, ngroupid);
