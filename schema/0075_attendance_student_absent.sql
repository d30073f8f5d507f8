-- The attendance of every student day by day, as saved from the monthly
-- attendance sheet: present days, holidays and days off are stored too, with
-- the fraction 0. flag is the kind: A full day, M morning, N afternoon,
-- U uniform infraction (each counted as absent, by fDay), P present,
-- H holiday, O day off. A row written for today alone may carry no kind and
-- no month, class or division. One row per student and day.
CREATE TABLE StudentAbsent (
    sadmnno VARCHAR(20) NOT NULL,
    dateabsent DATE NOT NULL,
    nyearid INTEGER NOT NULL,
    flag CHAR(1),
    nHrs INTEGER,
    nWeekno INTEGER,
    cWeek VARCHAR(3),
    nTermID INTEGER,
    nMon INTEGER,
    fDay NUMERIC(3,1),
    nClassID INTEGER,
    DivisionID VARCHAR(4),
    PRIMARY KEY (sadmnno, dateabsent)
);
-- A division's month (its reset) and its term (the printed sheet).
CREATE INDEX ix_studentabsent_division ON StudentAbsent (nyearid, nClassID, DivisionID, nMon);
CREATE INDEX ix_studentabsent_date ON StudentAbsent (nyearid, dateabsent);

INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('StudentAbsent', 'sadmnno', 1);

-- The saved attendance with the student's name and roll number of that year
-- and the class name; joined to Terms by nTermID for a term's printed sheet.
CREATE VIEW vAttendance AS
SELECT A.sadmnno, A.dateabsent, A.nyearid, A.flag, A.nWeekno, A.cWeek, A.nTermID, A.nMon, A.fDay,
       A.nClassID, A.DivisionID, C.sclassname,
       COALESCE(S.sfirstname, '') || ' ' || COALESCE(S.slastname, '') || ' ' || COALESCE(S.sinitials, '') AS sname,
       COALESCE(SC.nClassNo, 0) AS nClassNo
FROM StudentAbsent A
INNER JOIN Students S ON S.sAdmnNo = A.sadmnno
LEFT JOIN Classes C ON C.nclassid = A.nClassID
LEFT JOIN StudentClass SC ON SC.sadmnno = A.sadmnno AND SC.nYearID = A.nyearid;
