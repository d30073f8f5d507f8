-- Lesson topics name their class and subject, and the year and week plans
-- their class, division, subject and topics: a row they name is not deleted,
-- whichever path deletes it, and none of their rows is stored naming one that
-- is gone. A plan's topic rows name their plan, so a plan goes only after
-- them. Rows already naming a missing row are kept and listed in SchemaOrphans.
{REFERENCE Topic (nclassid) TO Classes (nclassid)};
{REFERENCE Topic (nsubjectid) TO Subjects (nsubjectid)};

{REFERENCE YearPlanHdr (nClassID) TO Classes (nclassid)};
{REFERENCE YearPlanHdr (div) TO Division (divname)};
{REFERENCE YearPlanHdr (nSubjectID) TO Subjects (nsubjectid)};
{REFERENCE YearPlanDtls (YPlanID) TO YearPlanHdr (YPlanID)};
{REFERENCE YearPlanDtls (nTopicID) TO Topic (ntopicid)};
{REFERENCE YearPlanComplete (nTopicId) TO Topic (ntopicid)};

{REFERENCE WeekPlanHdr (nClassID) TO Classes (nclassid)};
{REFERENCE WeekPlanHdr (div) TO Division (divname)};
{REFERENCE WeekPlanHdr (nSubjectID) TO Subjects (nsubjectid)};
{REFERENCE WeekPlanDtls (WPlanID) TO WeekPlanHdr (WPlanID)};
{REFERENCE WeekPlanDtls (nTopicID) TO Topic (ntopicid)};
