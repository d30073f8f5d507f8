-- The bus routes and boarding points as far as the admission window reads
-- them: ids and names, with the id-0 "<NONE>" rows that stand for a student
-- who does not use the bus. The transport subsystem owns these tables and
-- adds its own columns when it is built.
CREATE TABLE Routes (
    nrouteid INTEGER NOT NULL PRIMARY KEY,
    sroutename VARCHAR(50) NOT NULL
);
INSERT INTO Routes (nrouteid, sroutename) VALUES (0, '<NONE>');

CREATE TABLE BoardLocation (
    nlocid INTEGER NOT NULL PRIMARY KEY,
    nrouteid INTEGER NOT NULL,
    slocationname VARCHAR(50) NOT NULL
);
INSERT INTO BoardLocation (nlocid, nrouteid, slocationname) VALUES (0, 0, '<NONE>');
