-- Every stored key is now written as its entry spells it (the upgrade
-- rewrites what earlier releases stored in other forms), so rows name their
-- entries exactly again. The indexes on the keys as read are dropped where
-- rows name a list: every reader compares the column itself, through the
-- indexes that hold it. Those on a list's own keys and on the notes of
-- deletions stay, for a key the office types and for the words of a key an
-- earlier release deleted.
DROP INDEX ix_classdivision_divisionid_key;
DROP INDEX ix_classteacher_cdivisionid_key;
DROP INDEX ix_teachersubjects_divisionid_key;
DROP INDEX ix_timetablehdr_cdivisionid_key;
DROP INDEX ix_exammarkhdr_ndivisionid_key;
DROP INDEX ix_primarymarkhead_ndivisionid_key;
DROP INDEX ix_primaryrephdr_ndivisionid_key;
DROP INDEX ix_receptionmrkhd_ndivisionid_key;
DROP INDEX ix_receptionrephdr_ndivisionid_key;
DROP INDEX ix_secondarymarkheader_ndivisionid_key;
DROP INDEX ix_secnewrptcrdhead_ndivisionid_key;
DROP INDEX ix_workrecord_cdivision_key;
DROP INDEX ix_yearplanhdr_div_key;
DROP INDEX ix_weekplanhdr_div_key;
DROP INDEX ix_studentclass_cdivisionid_key;
DROP INDEX ix_transfercertificatedetails_sdiv_key;
DROP INDEX ix_studentabsent_divisionid_key;
DROP INDEX ix_dropout_cdiv_key;
DROP INDEX ix_issuebook_naceno_key;
DROP INDEX ix_classteacher_tempid_key;
DROP INDEX ix_teachersubjects_tempid_key;
DROP INDEX ix_directorofstudies_tempid_key;
DROP INDEX ix_teachergroup_tempid_key;
DROP INDEX ix_timetabledet_tempid_key;
DROP INDEX ix_vehiclemaintenance_tempid_key;
DROP INDEX ix_vehicledriver_tempid_key;
DROP INDEX ix_tripsheethdr_driverid_key;
DROP INDEX ix_tripsheethdr_staffid_key;
DROP INDEX ix_stockissuehdr_tempid_key;

-- The views compare stored keys exactly; a staff code kept as text names the
-- employee whose number it spells as keys are written ('7').
DROP VIEW vw_BookStatus;
CREATE VIEW vw_BookStatus AS
SELECT b.naceno, b.ntitleid, b.nstatus, s.sstatus,
       CASE WHEN t.ntitleid IS NULL THEN 'title ' || CAST(b.ntitleid AS VARCHAR(20)) || ' - no longer exists'
            ELSE t.stitle END AS stitle,
       i.sadmnno, st.sfirstname, st.slastname, i.dissuedate, i.dtoreturn, i.cstatus
FROM BooksInfo b
LEFT JOIN Titles t ON t.ntitleid = b.ntitleid
LEFT JOIN BookStatus s ON s.nstatusid = b.nstatus
LEFT JOIN IssueBook i ON i.naceno = b.naceno AND i.cstatus IN ('I', 'M')
LEFT JOIN Students st ON st.sAdmnNo = i.sadmnno
UNION ALL
SELECT COALESCE(i.naceno, i.sGoneCopy), NULL, CASE WHEN i.cstatus = 'M' THEN 3 ELSE 0 END, s.sstatus,
       'book copy ' || rtrim(COALESCE(i.naceno, i.sGoneCopy)) || ' - no longer exists',
       i.sadmnno, st.sfirstname, st.slastname, i.dissuedate, i.dtoreturn, i.cstatus
FROM IssueBook i
LEFT JOIN BookStatus s ON s.nstatusid = CASE WHEN i.cstatus = 'M' THEN 3 ELSE 0 END
LEFT JOIN Students st ON st.sAdmnNo = i.sadmnno
WHERE i.cstatus IN ('I', 'M') AND NOT EXISTS (SELECT 1 FROM BooksInfo b WHERE b.naceno = i.naceno);

DROP VIEW vw_VehicleMaint;
CREATE VIEW vw_VehicleMaint AS
SELECT m.id, m.ddate, m.maintdate, m.vehicleid, v.RegNo, m.tempid,
       TRIM(COALESCE(e.Other_Names, '') || ' ' || COALESCE(e.SurName, '')) AS staffname,
       m.odoread, m.odoreadend, m.nworkid, w.tDescription AS workname, w.nFlag,
       m.nworkshopid, s.tName AS workshopname, m.billno, m.amt, m.nxtfrom, m.nxtto, m.afterM
FROM VehicleMaintenance m
LEFT JOIN VehicleDetails v ON v.VehicleId = m.vehicleid
LEFT JOIN VehicleWorks w ON w.nworkId = m.nworkid
LEFT JOIN Workshop s ON s.nWorkshopId = m.nworkshopid
LEFT JOIN Employee e ON e.Emp_Code = {STORED NUMBER OF m.tempid};

DROP VIEW vw_rptTripDtls;
CREATE VIEW vw_rptTripDtls AS
SELECT h.TripSheetid, h.tripDate, h.VehicleID, v.RegNo, h.RouteID, r.sroutename,
       h.odoStart, h.odoEnd, h.DriverID,
       TRIM(COALESCE(d.Other_Names, '') || ' ' || COALESCE(d.SurName, '')) AS DriverName,
       h.StaffID,
       TRIM(COALESCE(s.Other_Names, '') || ' ' || COALESCE(s.SurName, '')) AS StaffName,
       t.nLine, t.nLocid, b.slocationname, t.TimeArr, t.TimeDep
FROM TripSheetHDR h
LEFT JOIN VehicleDetails v ON v.VehicleId = h.VehicleID
LEFT JOIN Routes r ON r.nrouteid = h.RouteID
LEFT JOIN Employee d ON d.Emp_Code = {STORED NUMBER OF h.DriverID}
LEFT JOIN Employee s ON s.Emp_Code = {STORED NUMBER OF h.StaffID}
LEFT JOIN TripSheetDet t ON t.TripSheetID = h.TripSheetid
LEFT JOIN BoardLocation b ON b.nlocid = t.nLocid
WHERE h.sFlag = 'T';

DROP VIEW vw_rptOtherTripDtls;
CREATE VIEW vw_rptOtherTripDtls AS
SELECT h.TripSheetid, h.tripDate, h.VehicleID, v.RegNo, h.odoStart, h.odoEnd, h.DriverID,
       TRIM(COALESCE(d.Other_Names, '') || ' ' || COALESCE(d.SurName, '')) AS DriverName,
       h.TripReason
FROM TripSheetHDR h
LEFT JOIN VehicleDetails v ON v.VehicleId = h.VehicleID
LEFT JOIN Employee d ON d.Emp_Code = {STORED NUMBER OF h.DriverID}
WHERE h.sFlag = 'O';

DROP VIEW vTeacherTimeTable;
CREATE VIEW vTeacherTimeTable AS
SELECT d.tempid AS tEmpID, d.speriod AS sPeriod, d.sshortname AS sShortName, h.nclassid AS nClassID,
       h.cdivisionid AS cDivisionID, dm.sLongDay, dm.ID, d.nEntry
FROM TimeTableDet d
JOIN TimeTableHdr h ON h.nTTHDR = d.nfkTTHDR
JOIN DaysMstr dm ON dm.sShortDay = d.sDay
WHERE d.tempid IS NOT NULL AND d.tempid NOT IN ('', '0');

DROP VIEW vw_MarkSheet;
DROP VIEW MarkSheetHdr;
DROP VIEW MarkSheetDet;
CREATE VIEW MarkSheetDet AS
    SELECT CAST(h.nClassID AS VARCHAR(12)) || '/' || COALESCE(h.nDivisionID, '') || '/'
               || CAST(h.nExamTypeID AS VARCHAR(12)) || '/' || CAST(h.nYearID AS VARCHAR(12)) || '/' || d.sAdmnNo AS nslno,
           d.sAdmnNo AS sadmnno, h.nClassID AS nclassid, h.nDivisionID AS cdivisionid,
           h.nExamTypeID AS nexamtypeid, h.nYearID AS nyearid, h.termID AS termid, h.nSubjectID AS nsubjectid,
           h.MarkID AS markid, CASE WHEN d.attendence = 'a' THEN NULL ELSE d.nMark END AS nmark,
           h.nMaxMark AS nmaxmark, h.nMinMark AS nminmark
    FROM ExamMarkHDR h
    INNER JOIN ExamMarkDet d ON d.MarkID = h.MarkID
    WHERE NOT EXISTS (
        SELECT 1 FROM ExamMarkHDR later
        INNER JOIN ExamMarkDet laterRow ON laterRow.MarkID = later.MarkID AND laterRow.sAdmnNo = d.sAdmnNo
        WHERE later.nClassID = h.nClassID AND later.nDivisionID = h.nDivisionID
          AND later.nSubjectID = h.nSubjectID AND later.nExamTypeID = h.nExamTypeID AND later.nYearID = h.nYearID
          AND later.termID > h.termID);
CREATE VIEW MarkSheetHdr AS
    SELECT DISTINCT nslno, sadmnno, nclassid, cdivisionid, nexamtypeid, nyearid FROM MarkSheetDet;
CREATE VIEW vw_MarkSheet AS
    SELECT m.nslno, m.sadmnno, m.nclassid, m.cdivisionid, m.nexamtypeid, m.nyearid, COALESCE(sc.ngroupid, 0) AS ngroupid,
           m.termid, m.nsubjectid, s.ssubjectname, m.nmark, m.nmaxmark, m.nminmark, c.sclassname,
           et.sExamTypeName AS sexamtypename, ay.speriod,
           TRIM(COALESCE(st.sfirstname, '') || ' ' || COALESCE(st.slastname, '') || ' ' || COALESCE(st.sinitials, '')) AS sname
    FROM MarkSheetDet m
    LEFT JOIN StudentClass sc ON sc.sadmnno = m.sadmnno AND sc.nYearID = m.nyearid AND sc.nclassid = m.nclassid
    LEFT JOIN Subjects s ON s.nsubjectid = m.nsubjectid
    LEFT JOIN Classes c ON c.nclassid = m.nclassid
    LEFT JOIN ExamTypes et ON et.nExamTypeid = m.nexamtypeid
    LEFT JOIN AcademicYear ay ON ay.nYearID = m.nyearid
    LEFT JOIN Students st ON st.sAdmnNo = m.sadmnno;

-- A key is listed, and noted gone, whole, however long an earlier release
-- let it be.
CREATE TABLE SchemaOrphansWhole (
    sTable VARCHAR(60) NOT NULL,
    sColumn VARCHAR(60) NOT NULL,
    sMissingKey TEXT NOT NULL,
    nRows INTEGER NOT NULL,
    sParentTable VARCHAR(60),
    bTold SMALLINT NOT NULL DEFAULT 0,
    bEarlier SMALLINT NOT NULL DEFAULT 1,
    bPadded SMALLINT NOT NULL DEFAULT 1,
    PRIMARY KEY (sTable, sColumn, sMissingKey)
);
INSERT INTO SchemaOrphansWhole (sTable, sColumn, sMissingKey, nRows, sParentTable, bTold, bEarlier, bPadded)
SELECT sTable, sColumn, sMissingKey, nRows, sParentTable, bTold, bEarlier, bPadded FROM SchemaOrphans;
DROP TABLE SchemaOrphans;
ALTER TABLE SchemaOrphansWhole RENAME TO SchemaOrphans;
CREATE TABLE EarlierGoneCodesWhole (
    sCodeTable VARCHAR(60) NOT NULL,
    sCodeKey TEXT NOT NULL,
    PRIMARY KEY (sCodeTable, sCodeKey)
);
INSERT INTO EarlierGoneCodesWhole (sCodeTable, sCodeKey) SELECT sCodeTable, sCodeKey FROM EarlierGoneCodes;
DROP TABLE EarlierGoneCodes;
ALTER TABLE EarlierGoneCodesWhole RENAME TO EarlierGoneCodes;
{KEY INDEX ix_earliergonecodes_key ON EarlierGoneCodes (sCodeKey)};
