-- Assessment terms: an academic year is divided into terms. The columns keep
-- this order; other subsystems read the terms and never write them.
CREATE TABLE Terms (
    Termid INTEGER NOT NULL PRIMARY KEY,
    Term TEXT NOT NULL,
    termStart DATE NOT NULL,
    termEnd DATE NOT NULL,
    nYearID INTEGER NOT NULL,
    TermDays INTEGER
);
CREATE INDEX ix_terms_nyearid ON Terms (nYearID);
