-- The mark sheets, report cards, topics covered and records of work name the
-- school's structure: a class, division, group, subject, term or assessment
-- type they name is not deleted, whichever path deletes it, and none of their
-- rows is stored naming one that is gone. A sheet's or card's lines name their
-- head, so a head goes only after its lines. Rows already naming a missing row
-- are kept and listed in SchemaOrphans.
{REFERENCE ExamMarkHDR (nClassID) TO Classes (nclassid)};
{REFERENCE ExamMarkHDR (nDivisionID) TO Division (divname)};
{REFERENCE ExamMarkHDR (ngroupid) TO Groups (ngroupid)};
{REFERENCE ExamMarkHDR (nSubjectID) TO Subjects (nsubjectid)};
{REFERENCE ExamMarkHDR (termID) TO Terms (Termid)};
{REFERENCE ExamMarkHDR (nExamTypeID) TO ExamTypes (nExamTypeid)};
{REFERENCE ExamMarkDet (MarkID) TO ExamMarkHDR (MarkID)};

{REFERENCE PrimaryMarkHead (nClassID) TO Classes (nclassid)};
{REFERENCE PrimaryMarkHead (nDivisionid) TO Division (divname)};
{REFERENCE PrimaryMarkHead (Termid) TO Terms (Termid)};
{REFERENCE PrimaryMarkHead (nExamTypeID) TO ExamTypes (nExamTypeid)};
{REFERENCE PrimaryMarkDetail (MarkID) TO PrimaryMarkHead (MarkID)};
{REFERENCE PrimaryMarkDetail (nSubjectID) TO Subjects (nsubjectid)};

{REFERENCE PrimaryRepHdr (nClassID) TO Classes (nclassid)};
{REFERENCE PrimaryRepHdr (nDivisionID) TO Division (divname)};
{REFERENCE PrimaryRepHdr (nGroupID) TO Groups (ngroupid)};
{REFERENCE PrimaryRepHdr (termID) TO Terms (Termid)};
{REFERENCE PrimaryRepHdr (nExamTypeID) TO ExamTypes (nExamTypeid)};
{REFERENCE PrimaryRepDet (MarkID) TO PrimaryRepHdr (MarkID)};
{REFERENCE PrimaryRepDet (nSubjectID) TO Subjects (nsubjectid)};

{REFERENCE ReceptionMrkHD (nClassID) TO Classes (nclassid)};
{REFERENCE ReceptionMrkHD (nDivisionID) TO Division (divname)};
{REFERENCE ReceptionMrkHD (termID) TO Terms (Termid)};
{REFERENCE ReceptionMrkHD (nExamTypeID) TO ExamTypes (nExamTypeid)};
{REFERENCE ReceptionMarkDetl (MarkID) TO ReceptionMrkHD (MarkID)};

{REFERENCE ReceptionRepHdr (nClassID) TO Classes (nclassid)};
{REFERENCE ReceptionRepHdr (nDivisionid) TO Division (divname)};
{REFERENCE ReceptionRepHdr (nGroupID) TO Groups (ngroupid)};
{REFERENCE ReceptionRepHdr (Termid) TO Terms (Termid)};
{REFERENCE ReceptionRepHdr (nExamTypeID) TO ExamTypes (nExamTypeid)};
{REFERENCE ReceptionRepDet (MarkID) TO ReceptionRepHdr (MarkID)};
{REFERENCE ReceptionRepDet (nSubjectID) TO Subjects (nsubjectid)};

{REFERENCE SecondaryMarkHeader (nClassID) TO Classes (nclassid)};
{REFERENCE SecondaryMarkHeader (nDivisionid) TO Division (divname)};
{REFERENCE SecondaryMarkHeader (Termid) TO Terms (Termid)};
{REFERENCE SecondaryMarkHeader (nExamTypeID) TO ExamTypes (nExamTypeid)};
{REFERENCE SecondaryMarkDetail (MarkID) TO SecondaryMarkHeader (MarkID)};
{REFERENCE SecondaryMarkDetail (nSubjectID) TO Subjects (nsubjectid)};

{REFERENCE SecNewRptCrdHead (nClassID) TO Classes (nclassid)};
{REFERENCE SecNewRptCrdHead (nDivisionID) TO Division (divname)};
{REFERENCE SecNewRptCrdHead (termID) TO Terms (Termid)};
{REFERENCE SecNewRptCrdHead (nExamTypeID) TO ExamTypes (nExamTypeid)};
{REFERENCE SecNewRptCrdDetMain (MarkID) TO SecNewRptCrdHead (MarkID)};
{REFERENCE SecNewRptCrdDetMain (nSubjectID) TO Subjects (nsubjectid)};
{REFERENCE SecNewRptCrdDetTopicCvd (MarkId) TO SecNewRptCrdHead (MarkID)};
{REFERENCE SecNewRptCrdDetTopicCvd (nfkTopicIDHdr) TO m_TopicDetailsHdr (nTopicID)};
{REFERENCE SecNewRptCrdDetWrkHabit (MarkID) TO SecNewRptCrdHead (MarkID)};
{REFERENCE SecNewRptCrdDetWrkHabit (nfkSubjectID) TO Subjects (nsubjectid)};

{REFERENCE m_TopicDetailsHdr (nClassID) TO Classes (nclassid)};
{REFERENCE m_TopicDetailsHdr (nTermId) TO Terms (Termid)};
{REFERENCE m_TopicDetailsHdr (nExamTypeID) TO ExamTypes (nExamTypeid)};
{REFERENCE m_TopicDetailsHdr (nSubjectID) TO Subjects (nsubjectid)};

{REFERENCE WorkRecord (nClassID) TO Classes (nclassid)};
{REFERENCE WorkRecord (cDivision) TO Division (divname)};
