-- The holidays and weekly days off of each academic year. No key: a weekly
-- day off ('W') and a marked day ('ST', 'NA', 'DL') may share a date.
CREATE TABLE Holidays (
    nyearid INTEGER NOT NULL,
    dholiday DATE NOT NULL,
    snotes TEXT,
    type VARCHAR(2) NOT NULL
);
CREATE INDEX ix_holidays_year_day ON Holidays (nyearid, dholiday);
