-- A contribution's allowances name the contribution and one of the payroll's
-- allowances, and a director of studies names a level: none of these goes
-- while a row names it, whichever program deletes it (the payroll office
-- fills Allowances from outside this program). A contribution's own
-- allowances go with it. Rows already naming a missing row are kept and
-- listed in SchemaOrphans.
{REFERENCE SelectAll (ctbrnID) TO contribution (ctbrnid)};
{REFERENCE SelectAll (nallowanceid) TO Allowances (nallowanceid)};
{REFERENCE DirectorOfStudies (nLevelID) TO Levels (nLevelID)};
-- The class teachers and teacher subjects already naming a class, division or
-- subject that is gone (the program keeps these references itself).
{ORPHANS ClassTeacher (nClassId) TO Classes (nclassid)};
{ORPHANS ClassTeacher (cdivisionId) TO Division (divname)};
{ORPHANS TeacherSubjects (nclassid) TO Classes (nclassid)};
{ORPHANS TeacherSubjects (divisionid) TO Division (divname)};
{ORPHANS TeacherSubjects (nsubjectid) TO Subjects (nsubjectid)};
