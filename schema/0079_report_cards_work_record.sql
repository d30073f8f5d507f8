-- The record of work: one free text per class, student, day and year.
CREATE TABLE WorkRecord (
    vAdmnno VARCHAR(20) NOT NULL,
    nClassID INTEGER NOT NULL,
    cDivision VARCHAR(4),
    dDate DATE NOT NULL,
    vWork TEXT,
    nYearID INTEGER NOT NULL,
    PRIMARY KEY (nClassID, vAdmnno, dDate, nYearID)
);
CREATE INDEX ix_workrecord_student ON WorkRecord (vAdmnno);

INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('WorkRecord', 'vAdmnno', 1);
