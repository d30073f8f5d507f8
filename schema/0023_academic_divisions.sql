-- The names of the parallel divisions of a class (A, B, ...). The name is the
-- key, and two names that differ only in case are the same division.
CREATE TABLE Division (
    divname VARCHAR(4) NOT NULL PRIMARY KEY
);
CREATE UNIQUE INDEX ux_division_name ON Division (upper(divname));
