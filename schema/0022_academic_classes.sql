-- The classes with their level, periods per day and days per week; the groups a
-- class is taught in, and the periods after which its breaks fall.
CREATE TABLE Classes (
    nclassid INTEGER NOT NULL PRIMARY KEY,
    sclassname VARCHAR(50) NOT NULL,
    nLevelID INTEGER,
    nperiods INTEGER,
    weekdays INTEGER,
    nHasGroup INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ix_classes_nlevelid ON Classes (nLevelID);

CREATE TABLE ClassGroups (
    nclassid INTEGER NOT NULL,
    ngroupid INTEGER NOT NULL,
    PRIMARY KEY (nclassid, ngroupid)
);

-- The column order matters: rows are read by position.
CREATE TABLE ClassBreaks (
    nclassid INTEGER NOT NULL,
    breakafter INTEGER NOT NULL,
    PRIMARY KEY (nclassid, breakafter)
);
