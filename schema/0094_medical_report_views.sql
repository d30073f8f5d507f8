-- The views the medical reports read: one row per student, academic year and
-- entry of a student's list, with the student's class of that year. The
-- by-item reports keep the entries ticked in tempMedIds, the by-student
-- reports the students ticked in tempMedAdmnNo.

CREATE VIEW vw_rptMedStudent AS
    SELECT Students.sAdmnNo AS sadmnno,
           TRIM(COALESCE(Students.sfirstname, '') || ' ' || COALESCE(Students.slastname, '') || ' '
                || COALESCE(Students.sinitials, '')) AS studname,
           StudentClass.nYearID AS nyearid, Classes.sclassname, StudentClass.cdivisionid
    FROM Students
    INNER JOIN StudentClass ON StudentClass.sadmnno = Students.sAdmnNo
    INNER JOIN Classes ON Classes.nclassid = StudentClass.nclassid;

CREATE VIEW vw_rptVaccWise AS
    SELECT s.sadmnno, s.studname, s.nyearid, s.sclassname, s.cdivisionid, Vaccination.nVaccId AS nid,
           Vaccination.tDescription AS tdescription
    FROM StudVaccination
    INNER JOIN Vaccination ON Vaccination.nVaccId = StudVaccination.nvaccid
    INNER JOIN vw_rptMedStudent s ON s.sadmnno = StudVaccination.nadmnno;
CREATE VIEW vw_rptstudWiseVacc AS SELECT * FROM vw_rptVaccWise;

CREATE VIEW vw_rptMedicationWise AS
    SELECT s.sadmnno, s.studname, s.nyearid, s.sclassname, s.cdivisionid, Medicines.nMedId AS nid,
           Medicines.tDescription AS tdescription, Diseases.tDescription AS tdisease
    FROM StudMedication
    INNER JOIN Medicines ON Medicines.nMedId = StudMedication.nMedId
    INNER JOIN Diseases ON Diseases.nDiseaseId = StudMedication.nDiseaseId
    INNER JOIN vw_rptMedStudent s ON s.sadmnno = StudMedication.nAdmnno;
CREATE VIEW vw_rptStudWisemedi AS SELECT * FROM vw_rptMedicationWise;

CREATE VIEW vw_rptInsuranceWise AS
    SELECT s.sadmnno, s.studname, s.nyearid, s.sclassname, s.cdivisionid, InsuranceCompany.nCompanyId AS nid,
           InsuranceCompany.tName AS tdescription, InsuranceCompany.tAddr AS taddr, InsuranceCompany.tPhone AS tphone
    FROM StudInsurance
    INNER JOIN InsuranceCompany ON InsuranceCompany.nCompanyId = StudInsurance.ncompanyid
    INNER JOIN vw_rptMedStudent s ON s.sadmnno = StudInsurance.nadmnno;
CREATE VIEW vw_rptStudWiseInsur AS SELECT * FROM vw_rptInsuranceWise;

CREATE VIEW vw_rptDiseaseWise AS
    SELECT s.sadmnno, s.studname, s.nyearid, s.sclassname, s.cdivisionid, Diseases.nDiseaseId AS nid,
           Diseases.tDescription AS tdescription, Diseases.nFlag AS nflag
    FROM StudDiseases
    INNER JOIN Diseases ON Diseases.nDiseaseId = StudDiseases.ndiseaseid
    INNER JOIN vw_rptMedStudent s ON s.sadmnno = StudDiseases.nadmnno;
CREATE VIEW vw_rptStudWiseDis AS SELECT * FROM vw_rptDiseaseWise;

CREATE VIEW vw_rptAllergyWise AS
    SELECT s.sadmnno, s.studname, s.nyearid, s.sclassname, s.cdivisionid, AllergicReactions.nReactionId AS nid,
           AllergicReactions.tDescription AS tdescription, AllergicReactions.nFlag AS nflag
    FROM StudAllergy
    INNER JOIN AllergicReactions ON AllergicReactions.nReactionId = StudAllergy.nreactionid
    INNER JOIN vw_rptMedStudent s ON s.sadmnno = StudAllergy.nadmnno;
CREATE VIEW vw_rptStudWiseAllergy AS SELECT * FROM vw_rptAllergyWise;

CREATE VIEW vw_rptDeformityWise AS
    SELECT s.sadmnno, s.studname, s.nyearid, s.sclassname, s.cdivisionid, Deformity.PHId AS nid,
           Deformity.tDescription AS tdescription
    FROM StudDeformity
    INNER JOIN Deformity ON Deformity.PHId = StudDeformity.PHId
    INNER JOIN vw_rptMedStudent s ON s.sadmnno = StudDeformity.nadmnno;
CREATE VIEW vw_rptStudWiseDeformity AS SELECT * FROM vw_rptDeformityWise;

CREATE VIEW vw_rptStudWisemedExam AS
    SELECT s.sadmnno, s.studname, s.nyearid, s.sclassname, s.cdivisionid, StudMedical.nmedicalexam,
           StudMedical.tmedicalexamdetails
    FROM StudMedical
    INNER JOIN vw_rptMedStudent s ON s.sadmnno = StudMedical.nadmnno;

CREATE VIEW vw_rptStudWisecomment AS
    SELECT s.sadmnno, s.studname, s.nyearid, s.sclassname, s.cdivisionid, StudMedical.tmedpsycomments
    FROM StudMedical
    INNER JOIN vw_rptMedStudent s ON s.sadmnno = StudMedical.nadmnno;

-- One student's medical record as lines of a listing: the section's order,
-- what the line is about and what it says. The details come first, then the
-- student's lists, then the medication.
CREATE VIEW vw_rptStudMedical AS
    SELECT m.nadmnno AS sadmnno, 1 AS nsection, 'Doctor' AS skind,
           TRIM(COALESCE(m.tdocname, '') || ' ' || COALESCE(m.tdocaddr, '') || ' ' || COALESCE(m.tdocphone, '')) AS sentry
    FROM StudMedical m
    UNION ALL SELECT m.nadmnno, 2, 'Height (cm)', CAST(m.nheight AS VARCHAR(20)) FROM StudMedical m WHERE m.nheight IS NOT NULL
    UNION ALL SELECT m.nadmnno, 3, 'Weight (kg)', CAST(m.nweight AS VARCHAR(20)) FROM StudMedical m WHERE m.nweight IS NOT NULL
    UNION ALL SELECT m.nadmnno, 4, 'Family history', CASE WHEN m.nfamilyhistory = 1 THEN 'Yes' ELSE 'No' END FROM StudMedical m
    UNION ALL SELECT m.nadmnno, 5, 'Hepatitis B carrier', CASE WHEN m.nhepatitis = 1 THEN 'Yes' ELSE 'No' END FROM StudMedical m
    UNION ALL SELECT m.nadmnno, 6, 'Serious injury',
              CASE WHEN m.nseriousinjury = 1 THEN 'Yes: ' || COALESCE(m.tinjurydetails, '') ELSE 'No' END FROM StudMedical m
    UNION ALL SELECT m.nadmnno, 7, 'Long-term medication',
              CASE WHEN m.nmedication = 1 THEN 'Yes: ' || COALESCE(m.tmedicationdetails, '') ELSE 'No' END FROM StudMedical m
    UNION ALL SELECT m.nadmnno, 8, 'Surgery',
              CASE WHEN m.nsurgery = 1 THEN 'Yes: ' || COALESCE(m.tsurgerydetails, '') ELSE 'No' END FROM StudMedical m
    UNION ALL SELECT m.nadmnno, 9, 'Full medical examination',
              CASE WHEN m.nmedicalexam = 1 THEN 'Yes: ' || COALESCE(m.tmedicalexamdetails, '') ELSE 'No' END FROM StudMedical m
    UNION ALL SELECT m.nadmnno, 10, 'Other comments', m.tmedpsycomments FROM StudMedical m WHERE m.tmedpsycomments IS NOT NULL
    UNION ALL SELECT m.nadmnno, 11, 'Medical insurance', CASE WHEN m.nmedicalinsurance = 1 THEN 'Yes' ELSE 'No' END FROM StudMedical m
    UNION ALL SELECT l.nadmnno, 12, CASE WHEN d.nFlag = 1 THEN 'Frequent illness' ELSE 'Disease' END, d.tDescription
              FROM StudDiseases l INNER JOIN Diseases d ON d.nDiseaseId = l.ndiseaseid
    UNION ALL SELECT l.nadmnno, 13, 'Allergy', a.tDescription
              FROM StudAllergy l INNER JOIN AllergicReactions a ON a.nReactionId = l.nreactionid
    UNION ALL SELECT l.nadmnno, 14, 'Vaccination', v.tDescription
              FROM StudVaccination l INNER JOIN Vaccination v ON v.nVaccId = l.nvaccid
    UNION ALL SELECT l.nadmnno, 15, 'Physically challenged in', f.tDescription
              FROM StudDeformity l INNER JOIN Deformity f ON f.PHId = l.PHId
    UNION ALL SELECT l.nadmnno, 16, 'Insurance company', c.tName
              FROM StudInsurance l INNER JOIN InsuranceCompany c ON c.nCompanyId = l.ncompanyid
    UNION ALL SELECT l.nadmnno, 17, 'Hospital', h.tName
              FROM StudHospital l INNER JOIN Hospital h ON h.nHospitalId = l.nhospitalid
    UNION ALL SELECT l.nAdmnno, 18, 'Medication', d.tDescription || ': ' || md.tDescription
              FROM StudMedication l INNER JOIN Diseases d ON d.nDiseaseId = l.nDiseaseId
              INNER JOIN Medicines md ON md.nMedId = l.nMedId;
