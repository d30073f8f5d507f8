-- The staff side of the school: who teaches what, who heads each class and
-- level, the qualification lists and the payroll contribution settings.
-- Staff are named everywhere by their Employee code written as text digits
-- without leading zeros, the form Emp_Master.tempid has, so every join on a
-- teacher code matches.

-- The class teacher of each class division in a year; assign1st 'Y' puts the
-- teacher's subjects into the first period of the day.
CREATE TABLE ClassTeacher (
    nyearid INTEGER NOT NULL,
    nClassId INTEGER NOT NULL,
    cdivisionId VARCHAR(4) NOT NULL,
    tempID VARCHAR(20) NOT NULL,
    assign1st CHAR(1) NOT NULL DEFAULT 'N',
    PRIMARY KEY (nyearid, nClassId, cdivisionId)
);
CREATE INDEX ix_classteacher_tempid ON ClassTeacher (tempID, nyearid);

-- The classes, divisions and sub-subjects each teacher takes in a year, with
-- the periods a week. A teacher may list one class, division and subject
-- twice, so there is no unique key.
CREATE TABLE TeacherSubjects (
    nyearid INTEGER NOT NULL,
    tempid VARCHAR(20) NOT NULL,
    nclassid INTEGER NOT NULL,
    divisionid VARCHAR(4) NOT NULL,
    nsubjectid INTEGER NOT NULL,
    nmax NUMERIC(7,2)
);
CREATE INDEX ix_teachersubjects_teacher ON TeacherSubjects (tempid, nyearid);
CREATE INDEX ix_teachersubjects_class ON TeacherSubjects (nyearid, nclassid, divisionid, nsubjectid);

-- The director of studies of each class level in a year.
CREATE TABLE DirectorOfStudies (
    nLevelID INTEGER NOT NULL,
    tEmpID VARCHAR(20) NOT NULL,
    nyearid INTEGER NOT NULL,
    PRIMARY KEY (nLevelID, nyearid)
);

-- Qualifications staff can hold; status 'G' graduate, 'PG' post-graduate,
-- 'A' additional. The ids run over all three kinds.
CREATE TABLE Degree (
    ndegreeid INTEGER NOT NULL PRIMARY KEY,
    status VARCHAR(2) NOT NULL,
    tdegreename TEXT NOT NULL
);

-- Where staff gained their qualifications, and the courses and course levels.
CREATE TABLE UniversityDtls (
    Id INTEGER NOT NULL PRIMARY KEY,
    Name TEXT NOT NULL
);

CREATE TABLE InstitutionDtls (
    Id INTEGER NOT NULL PRIMARY KEY,
    Name TEXT NOT NULL
);

CREATE TABLE CourseDtls (
    Id INTEGER NOT NULL PRIMARY KEY,
    Name TEXT NOT NULL
);

CREATE TABLE CourseLevelDtls (
    Id INTEGER NOT NULL PRIMARY KEY,
    Name TEXT NOT NULL
);

-- The payroll's allowances. The program never writes them: the school's
-- payroll office fills this table from its payroll database.
CREATE TABLE Allowances (
    nallowanceid INTEGER NOT NULL PRIMARY KEY,
    nallowance VARCHAR(50) NOT NULL
);

-- Payroll contributions with their percentage of the pay.
CREATE TABLE contribution (
    ctbrnid INTEGER NOT NULL PRIMARY KEY,
    ctbrnname TEXT NOT NULL,
    npercent NUMERIC(9,4) NOT NULL DEFAULT 0
);

-- The allowances each contribution is computed on, besides basic pay, which
-- every contribution includes and which has no row.
CREATE TABLE SelectAll (
    ctbrnID INTEGER NOT NULL,
    nallowanceid INTEGER NOT NULL,
    PRIMARY KEY (ctbrnID, nallowanceid)
);

-- The payroll's leave types: the most leave allowed and how leave beyond it
-- is deducted.
CREATE TABLE LeaveTypes (
    tleaveid INTEGER NOT NULL PRIMARY KEY,
    leavecode VARCHAR(10),
    tleavename VARCHAR(50),
    nmaxleave INTEGER,
    tnatureofdeduct INTEGER,
    tpercent NUMERIC(9,4),
    tamount NUMERIC(12,2)
);

-- The staff master read by the directors of studies, teacher groups, the
-- timetable and the stores: the Employee copy itself, so its codes never
-- drift from those the teacher tables store. The payroll copy has no
-- teaching flag, so everyone counts as teaching staff.
CREATE VIEW Emp_Master AS
SELECT CAST(Emp_Code AS VARCHAR(20)) AS tempid,
       Title AS tTitle,
       Other_Names AS tfirstname,
       SurName AS tlastname,
       Short_Name AS tshortname,
       CAST(NULL AS VARCHAR(10)) AS tInitials,
       '1' AS cTeachStatus
FROM Employee;
