-- What each class runs in an academic year: its divisions (each teaching one
-- group, 0 for none) and its subjects per group with their weekly periods.
-- The column order of ClassDivision matters: rows are read by position.
CREATE TABLE ClassDivision (
    nyearid INTEGER NOT NULL,
    classid INTEGER NOT NULL,
    divisionid VARCHAR(4) NOT NULL,
    ngroupid INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (nyearid, classid, divisionid)
);
CREATE INDEX ix_classdivision_classid ON ClassDivision (classid, nyearid);

CREATE TABLE ClassSubjects (
    nyearid INTEGER NOT NULL,
    nclassid INTEGER NOT NULL,
    ngroupid INTEGER NOT NULL DEFAULT 0,
    nsubjectid INTEGER NOT NULL,
    hoursperweek NUMERIC(5,2) NOT NULL,
    doubleperiods INTEGER NOT NULL DEFAULT 0,
    doublenos INTEGER NOT NULL DEFAULT 0,
    afterbreak INTEGER NOT NULL DEFAULT 0,
    nWhichBreak INTEGER NOT NULL DEFAULT 0,
    IsMust INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (nyearid, nclassid, ngroupid, nsubjectid)
);
CREATE INDEX ix_classsubjects_classid ON ClassSubjects (nclassid, nyearid);
