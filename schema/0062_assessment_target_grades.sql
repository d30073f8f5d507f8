-- Target grades: one per subject of a class, for one term and assessment type
-- of an academic year. nSNo is the row's number, the largest plus one; the
-- second key keeps two workstations from storing a selection twice.
CREATE TABLE SubGrade (
    nSNo INTEGER NOT NULL PRIMARY KEY,
    nYearid INTEGER NOT NULL,
    nClassId INTEGER NOT NULL,
    TermID INTEGER NOT NULL,
    nExamTypeID INTEGER NOT NULL,
    nSubjectId INTEGER NOT NULL,
    sSubGrade VARCHAR(20) NOT NULL,
    UNIQUE (nYearid, nClassId, TermID, nExamTypeID, nSubjectId)
);
