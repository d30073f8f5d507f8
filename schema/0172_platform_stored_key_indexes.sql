-- A key stored in a row is read by one rule wherever the program reads it:
-- trailing blanks never count, a text key compares without regard to case,
-- a staff code kept as text names the employee whose number it spells ('007'
-- and ' 7' are 7), and an empty or blank text names nothing. Earlier releases
-- stored keys in all of those forms. Each text column naming a list, and
-- each list of text keys, is indexed on its key as read (letters a to z in
-- upper case, the same on both databases), so that the rows naming one key,
-- and the entry a row names, are searched and never walked. The list of
-- deleted codes is read the same way.
{KEY INDEX ix_classdivision_divisionid_key ON ClassDivision (divisionid)};
{KEY INDEX ix_classteacher_cdivisionid_key ON ClassTeacher (cdivisionId)};
{KEY INDEX ix_teachersubjects_divisionid_key ON TeacherSubjects (divisionid)};
{KEY INDEX ix_timetablehdr_cdivisionid_key ON TimeTableHdr (cdivisionid)};
{KEY INDEX ix_exammarkhdr_ndivisionid_key ON ExamMarkHDR (nDivisionID)};
{KEY INDEX ix_primarymarkhead_ndivisionid_key ON PrimaryMarkHead (nDivisionid)};
{KEY INDEX ix_primaryrephdr_ndivisionid_key ON PrimaryRepHdr (nDivisionID)};
{KEY INDEX ix_receptionmrkhd_ndivisionid_key ON ReceptionMrkHD (nDivisionID)};
{KEY INDEX ix_receptionrephdr_ndivisionid_key ON ReceptionRepHdr (nDivisionid)};
{KEY INDEX ix_secondarymarkheader_ndivisionid_key ON SecondaryMarkHeader (nDivisionid)};
{KEY INDEX ix_secnewrptcrdhead_ndivisionid_key ON SecNewRptCrdHead (nDivisionID)};
{KEY INDEX ix_workrecord_cdivision_key ON WorkRecord (cDivision)};
{KEY INDEX ix_yearplanhdr_div_key ON YearPlanHdr (div)};
{KEY INDEX ix_weekplanhdr_div_key ON WeekPlanHdr (div)};
{KEY INDEX ix_studentclass_cdivisionid_key ON StudentClass (cdivisionid)};
{KEY INDEX ix_transfercertificatedetails_sdiv_key ON TransferCertificateDetails (sDiv)};
{KEY INDEX ix_studentabsent_divisionid_key ON StudentAbsent (DivisionID)};
{KEY INDEX ix_dropout_cdiv_key ON DropOut (cDiv)};
{KEY INDEX ix_issuebook_naceno_key ON IssueBook (naceno)};
{KEY INDEX ix_classteacher_tempid_key ON ClassTeacher (tempID) NAMING NUMBERS};
{KEY INDEX ix_teachersubjects_tempid_key ON TeacherSubjects (tempid) NAMING NUMBERS};
{KEY INDEX ix_directorofstudies_tempid_key ON DirectorOfStudies (tEmpID) NAMING NUMBERS};
{KEY INDEX ix_teachergroup_tempid_key ON TeacherGroup (tEmpID) NAMING NUMBERS};
{KEY INDEX ix_timetabledet_tempid_key ON TimeTableDet (tempid) NAMING NUMBERS};
{KEY INDEX ix_vehiclemaintenance_tempid_key ON VehicleMaintenance (tempid) NAMING NUMBERS};
{KEY INDEX ix_vehicledriver_tempid_key ON VehicleDriver (tEmpID) NAMING NUMBERS};
{KEY INDEX ix_tripsheethdr_driverid_key ON TripSheetHDR (DriverID) NAMING NUMBERS};
{KEY INDEX ix_tripsheethdr_staffid_key ON TripSheetHDR (StaffID) NAMING NUMBERS};
{KEY INDEX ix_stockissuehdr_tempid_key ON StockIssueHDR (tEmpID) NAMING NUMBERS};
{KEY INDEX ix_division_key ON Division (divname)};
{KEY INDEX ix_booksinfo_key ON BooksInfo (naceno)};
{KEY INDEX ix_deletedcodes_key ON DeletedCodes (sCodeKey)};
{KEY INDEX ix_earliergonecodes_key ON EarlierGoneCodes (sCodeKey)};
