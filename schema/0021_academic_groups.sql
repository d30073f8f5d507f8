-- The groups (streams) into which the pupils of a class may be divided.
-- Group 0 stands for "no group": class rows of a class without groups carry it,
-- so it exists from the start and is never renamed or deleted.
CREATE TABLE Groups (
    ngroupid INTEGER NOT NULL PRIMARY KEY,
    sgroupname VARCHAR(50) NOT NULL
);
INSERT INTO Groups (ngroupid, sgroupname) VALUES (0, 'no group');
