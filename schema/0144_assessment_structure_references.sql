-- The mark setups, the target grades and the grade bands name the school's
-- structure: an assessment type, class, group, subject, term or level they
-- name is not deleted, whichever path deletes it, and none of their rows is
-- stored naming one that is gone. Rows already naming a missing row are kept
-- and listed in SchemaOrphans.
{REFERENCE ExamMark (nexamtypeid) TO ExamTypes (nExamTypeid)};
{REFERENCE ExamMark (nclassid) TO Classes (nclassid)};
{REFERENCE ExamMark (ngroupid) TO Groups (ngroupid)};
{REFERENCE ExamMark (nsubjectid) TO Subjects (nsubjectid)};
{REFERENCE SubGrade (nClassId) TO Classes (nclassid)};
{REFERENCE SubGrade (TermID) TO Terms (Termid)};
{REFERENCE SubGrade (nExamTypeID) TO ExamTypes (nExamTypeid)};
{REFERENCE SubGrade (nSubjectId) TO Subjects (nsubjectid)};
{REFERENCE ExamGrade (nLevelID) TO Levels (nLevelID)};
