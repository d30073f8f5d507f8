-- The teacher groups and stored timetables already naming a class, division
-- or subject that is gone, listed in SchemaOrphans and kept (the program
-- keeps these references itself).
{ORPHANS TeacherGroup (nClassID) TO Classes (nclassid)};
{ORPHANS TeacherGroup (nSubjectID) TO Subjects (nsubjectid)};
{ORPHANS TimeTableHdr (nclassid) TO Classes (nclassid)};
{ORPHANS TimeTableHdr (cdivisionid) TO Division (divname)};
