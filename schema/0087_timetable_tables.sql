-- The timetable: the periods of the school day, the teacher groups, the
-- stored timetables, the week days the printed weeks use, and the work tables
-- of a generation run and of the printed weeks.

-- The fifteen periods of the school day, one set for the whole school. A
-- period whose trimmed description is longer than two characters is a break.
-- The columns stand in this order because the timetable grid reads the
-- start-end time as the second column.
CREATE TABLE ClassPeriod (
    nPeriod INTEGER NOT NULL PRIMARY KEY,
    Fromto VARCHAR(50) NOT NULL DEFAULT '',
    vPrdDesc VARCHAR(50) NOT NULL DEFAULT ''
);

-- Subject-and-teacher pairs of a class taught side by side, numbered 1 to 10.
-- One class subject may have several teachers and groups, and an entry may
-- stand twice, so the table has no key.
CREATE TABLE TeacherGroup (
    nClassID INTEGER NOT NULL,
    nSubjectID INTEGER NOT NULL,
    tEmpID VARCHAR(20) NOT NULL,
    nGroupNo INTEGER NOT NULL
);
CREATE INDEX ix_teachergroup_class ON TeacherGroup (nClassID, nSubjectID);

-- A stored timetable: one header per day row of a class division (id is the
-- grid row it was saved from) and one detail per subject-and-teacher entry of
-- a cell (speriod is the grid column: the period number plus 3).
CREATE TABLE TimeTableHdr (
    nTTHDR INTEGER NOT NULL PRIMARY KEY,
    id INTEGER NOT NULL,
    nclassid INTEGER NOT NULL,
    cdivisionid VARCHAR(4) NOT NULL
);
CREATE INDEX ix_timetablehdr_class ON TimeTableHdr (nclassid);

CREATE TABLE TimeTableDet (
    nfkTTHDR INTEGER NOT NULL REFERENCES TimeTableHdr (nTTHDR),
    id INTEGER NOT NULL,
    sDay VARCHAR(3) NOT NULL,
    speriod INTEGER NOT NULL,
    sshortname VARCHAR(50) NOT NULL,
    tempid VARCHAR(20),
    tShortName VARCHAR(50),
    vName VARCHAR(120),
    nRow INTEGER NOT NULL,
    nCol INTEGER NOT NULL,
    nEntry INTEGER NOT NULL,
    PRIMARY KEY (nfkTTHDR, speriod, nEntry)
);
CREATE INDEX ix_timetabledet_teacher ON TimeTableDet (tempid);

-- The week days of the printed weeks, in order; sShortDay is the day code of
-- the timetable grid.
CREATE TABLE DaysMstr (
    ID INTEGER NOT NULL PRIMARY KEY,
    sLongDay VARCHAR(20) NOT NULL,
    sShortDay VARCHAR(3) NOT NULL UNIQUE
);
INSERT INTO DaysMstr (ID, sLongDay, sShortDay) VALUES (1, 'MONDAY', 'MON');
INSERT INTO DaysMstr (ID, sLongDay, sShortDay) VALUES (2, 'TUESDAY', 'TUE');
INSERT INTO DaysMstr (ID, sLongDay, sShortDay) VALUES (3, 'WEDNESDAY', 'WED');
INSERT INTO DaysMstr (ID, sLongDay, sShortDay) VALUES (4, 'THURSDAY', 'THU');
INSERT INTO DaysMstr (ID, sLongDay, sShortDay) VALUES (5, 'FRIDAY', 'FRI');
INSERT INTO DaysMstr (ID, sLongDay, sShortDay) VALUES (6, 'SATURDAY', 'SAT');

-- One row per stored lesson of a class division; sPeriod is the grid column
-- (the first period is 4).
CREATE VIEW vTimeTable AS
SELECT h.nclassid AS nClassId, h.cdivisionid AS cDivisionID, d.speriod AS sPeriod,
       d.sshortname || CASE WHEN COALESCE(d.tShortName, '') = '' THEN '' ELSE ' - ' || d.tShortName END AS Sub,
       dm.sLongDay, dm.ID, d.nEntry
FROM TimeTableDet d
JOIN TimeTableHdr h ON h.nTTHDR = d.nfkTTHDR
JOIN DaysMstr dm ON dm.sShortDay = d.sDay;

-- One row per stored lesson of a teacher.
CREATE VIEW vTeacherTimeTable AS
SELECT d.tempid AS tEmpID, d.speriod AS sPeriod, d.sshortname AS sShortName, h.nclassid AS nClassID,
       h.cdivisionid AS cDivisionID, dm.sLongDay, dm.ID, d.nEntry
FROM TimeTableDet d
JOIN TimeTableHdr h ON h.nTTHDR = d.nfkTTHDR
JOIN DaysMstr dm ON dm.sShortDay = d.sDay
WHERE d.tempid IS NOT NULL AND d.tempid <> '';

-- The stored week of every class, as the whole-class timetable prints it:
-- the period numbered from 1, its time, the lesson, the day and division.
CREATE VIEW vw_TimeTable AS
SELECT h.nclassid, c.sclassname, h.cdivisionid, d.speriod - 3 AS sPeriod, p.Fromto AS sTime,
       d.sshortname || CASE WHEN COALESCE(d.tShortName, '') = '' THEN '' ELSE ' - ' || d.tShortName END AS sSub,
       dm.sLongDay AS sDay, dm.ID, d.nEntry
FROM TimeTableDet d
JOIN TimeTableHdr h ON h.nTTHDR = d.nfkTTHDR
JOIN DaysMstr dm ON dm.sShortDay = d.sDay
LEFT JOIN Classes c ON c.nclassid = h.nclassid
LEFT JOIN ClassPeriod p ON p.nPeriod = d.speriod - 3;

-- Work tables of a generation run: what each division of the class being
-- generated takes, the doubles allotted, the placed cells, the lessons that
-- did not fit (with the reason), and the wanted first periods.
CREATE TABLE TempSubjects (
    nSessionId BIGINT NOT NULL,
    id INTEGER,
    nrow INTEGER,
    ncol INTEGER,
    nclassid INTEGER NOT NULL,
    divisionid VARCHAR(4) NOT NULL,
    nsubjectid INTEGER NOT NULL,
    sshortname VARCHAR(50),
    hrsweek NUMERIC(5,2),
    tempid VARCHAR(20),
    tshortname VARCHAR(50),
    doubleperiods INTEGER NOT NULL DEFAULT 0,
    lastperiod INTEGER NOT NULL DEFAULT 0,
    DailyMust INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ix_tempsubjects_session ON TempSubjects (nSessionId, nclassid);

CREATE TABLE tmpTimeTableDouble (
    nSessionId BIGINT NOT NULL,
    SubjectId INTEGER NOT NULL,
    DoublePrd INTEGER NOT NULL,
    TotalPeriod INTEGER NOT NULL,
    PrdAlloted INTEGER NOT NULL
);
CREATE INDEX ix_tmptimetabledouble_session ON tmpTimeTableDouble (nSessionId);

CREATE TABLE tmpFlxTime (
    nSessionId BIGINT NOT NULL,
    nRow INTEGER NOT NULL,
    nCol INTEGER NOT NULL,
    SubjectId INTEGER NOT NULL,
    Class INTEGER NOT NULL,
    Div VARCHAR(4) NOT NULL,
    PRIMARY KEY (nSessionId, Class, Div, nRow, nCol)
);

CREATE TABLE tmpLeftOutPeriods (
    nSessionId BIGINT NOT NULL,
    nSeq INTEGER NOT NULL,
    SubId INTEGER NOT NULL,
    nclassid INTEGER NOT NULL,
    sclassname VARCHAR(50),
    divisionid VARCHAR(4) NOT NULL,
    sSubject VARCHAR(50),
    nMissing INTEGER NOT NULL,
    sReason VARCHAR(200) NOT NULL,
    PRIMARY KEY (nSessionId, nSeq)
);

CREATE TABLE TempSelect (
    nSessionId BIGINT NOT NULL,
    nSNo INTEGER NOT NULL,
    nclassid INTEGER NOT NULL,
    nsubjectid INTEGER NOT NULL,
    sshortname VARCHAR(50),
    hoursperweek NUMERIC(5,2),
    cDivisionID VARCHAR(4) NOT NULL
);
CREATE INDEX ix_tempselect_session ON TempSelect (nSessionId, nclassid);

-- The work table of the printed division and teacher weeks: one row per
-- cell (day, period), sPeriod numbered from 1.
CREATE TABLE tmpTimeTableRpt (
    nSessionId BIGINT NOT NULL,
    sPeriod INTEGER NOT NULL,
    sTime VARCHAR(50),
    sSub VARCHAR(1000),
    sDay VARCHAR(20),
    ID INTEGER NOT NULL
);
CREATE INDEX ix_tmptimetablerpt_session ON tmpTimeTableRpt (nSessionId, ID, sPeriod);

INSERT INTO WorkTables (sTableName) VALUES ('TempSubjects');
INSERT INTO WorkTables (sTableName) VALUES ('tmpTimeTableDouble');
INSERT INTO WorkTables (sTableName) VALUES ('tmpFlxTime');
INSERT INTO WorkTables (sTableName) VALUES ('tmpLeftOutPeriods');
INSERT INTO WorkTables (sTableName) VALUES ('TempSelect');
INSERT INTO WorkTables (sTableName) VALUES ('tmpTimeTableRpt');
