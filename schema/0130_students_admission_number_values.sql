-- A student's rows of every table that carries the admission number are found
-- by the number's value (ltrim(column, '0'), "42" and "0042" alike) when the
-- student is renumbered or deleted: each registered column is indexed by that
-- value, so the change reads the student's rows instead of every table whole.
-- Students has its index of values already. A table registered later indexes
-- its column the same way in the migration that registers it.
CREATE INDEX ix_studentclass_admnno_value ON StudentClass (ltrim(sadmnno, '0'));
CREATE INDEX ix_parent_admnno_value ON Parent (ltrim(sadmnno, '0'));
CREATE INDEX ix_kindetails_admnno_value ON KinDetails (ltrim(sadmnno, '0'));
CREATE INDEX ix_kindetails_kin_admnno_value ON KinDetails (ltrim(kinsadmnno, '0'));
CREATE INDEX ix_transfercertificatedetails_admnno_value ON TransferCertificateDetails (ltrim(sAdmnNo, '0'));
CREATE INDEX ix_dropout_admnno_value ON DropOut (ltrim(sAdmnNo, '0'));
CREATE INDEX ix_enquiryadmstatus_admnno_value ON EnquiryAdmStatus (ltrim(vAdmnNo, '0'));
CREATE INDEX ix_feereceipthdr_admnno_value ON FeeReceiptHdr (ltrim(sadmnno, '0'));
CREATE INDEX ix_studlang_admnno_value ON StudLang (ltrim(sadmnno, '0'));
CREATE INDEX ix_studattn_admnno_value ON StudAttn (ltrim(sadmnno, '0'));
CREATE INDEX ix_studhobbies_admnno_value ON StudHobbies (ltrim(sadmnno, '0'));
CREATE INDEX ix_studentabsent_admnno_value ON StudentAbsent (ltrim(sadmnno, '0'));
CREATE INDEX ix_exammarkdet_admnno_value ON ExamMarkDet (ltrim(sAdmnNo, '0'));
CREATE INDEX ix_primaryrephdr_admnno_value ON PrimaryRepHdr (ltrim(sAdmnno, '0'));
CREATE INDEX ix_receptionrephdr_admnno_value ON ReceptionRepHdr (ltrim(sAdmnno, '0'));
CREATE INDEX ix_primarymarkhead_admnno_value ON PrimaryMarkHead (ltrim(sAdmnno, '0'));
CREATE INDEX ix_receptionmrkhd_admnno_value ON ReceptionMrkHD (ltrim(sAdmnno, '0'));
CREATE INDEX ix_secondarymarkheader_admnno_value ON SecondaryMarkHeader (ltrim(sAdmnno, '0'));
CREATE INDEX ix_secnewrptcrdhead_admnno_value ON SecNewRptCrdHead (ltrim(sAdmnno, '0'));
CREATE INDEX ix_workrecord_admnno_value ON WorkRecord (ltrim(vAdmnno, '0'));
CREATE INDEX ix_facstudentfeebreakup_admnno_value ON facStudentFeeBreakup (ltrim(sAdmnNo, '0'));
CREATE INDEX ix_tokenhdr_admnno_value ON TokenHdr (ltrim(sadmnno, '0'));
CREATE INDEX ix_feedisc_admnno_value ON FeeDisc (ltrim(sadmnno, '0'));
CREATE INDEX ix_issuebook_admnno_value ON IssueBook (ltrim(sadmnno, '0'));
CREATE INDEX ix_studproficiency_admnno_value ON studProficiency (ltrim(sadmnno, '0'));
CREATE INDEX ix_achievements_admnno_value ON Achievements (ltrim(sadmnno, '0'));
CREATE INDEX ix_studmedical_admnno_value ON StudMedical (ltrim(nadmnno, '0'));
CREATE INDEX ix_studmedication_admnno_value ON StudMedication (ltrim(nAdmnno, '0'));
CREATE INDEX ix_studmedicines_admnno_value ON StudMedicines (ltrim(nadmnno, '0'));
CREATE INDEX ix_studdiseases_admnno_value ON StudDiseases (ltrim(nadmnno, '0'));
CREATE INDEX ix_studvaccination_admnno_value ON StudVaccination (ltrim(nadmnno, '0'));
CREATE INDEX ix_studallergy_admnno_value ON StudAllergy (ltrim(nadmnno, '0'));
CREATE INDEX ix_studdeformity_admnno_value ON StudDeformity (ltrim(nadmnno, '0'));
CREATE INDEX ix_studinsurance_admnno_value ON StudInsurance (ltrim(nadmnno, '0'));
CREATE INDEX ix_studhospital_admnno_value ON StudHospital (ltrim(nadmnno, '0'));
CREATE INDEX ix_studsickreport_admnno_value ON StudSickReport (ltrim(admnno, '0'));
CREATE INDEX ix_accmast_search_value ON ACCMAST (ltrim(sAccsearch, '0'));
