CREATE TABLE AcademicYear (
    nYearID INTEGER NOT NULL PRIMARY KEY,
    speriod VARCHAR(9) NOT NULL UNIQUE,
    dfromdate DATE NOT NULL,
    dtodate DATE NOT NULL,
    CHECK (dtodate > dfromdate)
);
