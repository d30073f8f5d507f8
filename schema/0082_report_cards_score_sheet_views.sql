-- The mark-sheet views the score sheet and its reports read, all over the exam
-- mark sheets (ExamMarkHDR/ExamMarkDet); nothing writes them.
--
-- MarkSheetDet: one row per student and subject of a head. A head is one
-- student in one class, division, assessment type and year, keyed by nslno,
-- the text "class/division/type/year/admission number". Where a subject of
-- that assessment type was marked in several terms of the year, the sheet of
-- the latest term (the highest term id: the year's terms are numbered in the
-- order they are entered) gives the mark. An absent student's mark is null.
CREATE VIEW MarkSheetDet AS
    SELECT CAST(h.nClassID AS VARCHAR(12)) || '/' || COALESCE(h.nDivisionID, '') || '/'
               || CAST(h.nExamTypeID AS VARCHAR(12)) || '/' || CAST(h.nYearID AS VARCHAR(12)) || '/' || d.sAdmnNo AS nslno,
           d.sAdmnNo AS sadmnno, h.nClassID AS nclassid, h.nDivisionID AS cdivisionid, h.nExamTypeID AS nexamtypeid,
           h.nYearID AS nyearid, h.termID AS termid, h.nSubjectID AS nsubjectid, h.MarkID AS markid,
           CASE WHEN d.attendence = 'a' THEN NULL ELSE d.nMark END AS nmark,
           h.nMaxMark AS nmaxmark, h.nMinMark AS nminmark
    FROM ExamMarkHDR h
    INNER JOIN ExamMarkDet d ON d.MarkID = h.MarkID
    WHERE NOT EXISTS (
        SELECT 1 FROM ExamMarkHDR later
        INNER JOIN ExamMarkDet laterRow ON laterRow.MarkID = later.MarkID AND laterRow.sAdmnNo = d.sAdmnNo
        WHERE later.nClassID = h.nClassID AND later.nDivisionID = h.nDivisionID AND later.nSubjectID = h.nSubjectID
          AND later.nExamTypeID = h.nExamTypeID AND later.nYearID = h.nYearID AND later.termID > h.termID);

-- MarkSheetHdr: one head per student, class, division, assessment type and year.
CREATE VIEW MarkSheetHdr AS
    SELECT DISTINCT nslno, sadmnno, nclassid, cdivisionid, nexamtypeid, nyearid FROM MarkSheetDet;

-- vw_MarkSheet: a student's mark list, one row per subject of a head, with the
-- sheet's maximum and pass mark and the student's group of that year.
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

-- vw_rptExamMarkSheet: every row of the exam mark sheets with its sheet's
-- keys, names, maximum and pass mark, and the student's grades.
CREATE VIEW vw_rptExamMarkSheet AS
    SELECT d.sAdmnNo, h.MarkID, h.nClassID, h.nDivisionID, h.nSubjectID, h.termID, h.nExamTypeID, h.nYearID,
           h.nMaxMark, h.nMinMark, d.nMark, d.attendence, d.examGr, d.termGr, d.YearGr, d.AllExamGr, d.AllTermGr,
           d.AllYearGr, s.ssubjectname, c.sclassname, t.Term, et.sExamTypeName, ay.speriod,
           TRIM(COALESCE(st.sinitials, '') || ' ' || COALESCE(st.sfirstname, '') || ' ' || COALESCE(st.slastname, '')) AS StudName
    FROM ExamMarkHDR h
    INNER JOIN ExamMarkDet d ON d.MarkID = h.MarkID
    LEFT JOIN Subjects s ON s.nsubjectid = h.nSubjectID
    LEFT JOIN Classes c ON c.nclassid = h.nClassID
    LEFT JOIN Terms t ON t.Termid = h.termID
    LEFT JOIN ExamTypes et ON et.nExamTypeid = h.nExamTypeID
    LEFT JOIN AcademicYear ay ON ay.nYearID = h.nYearID
    LEFT JOIN Students st ON st.sAdmnNo = d.sAdmnNo;
