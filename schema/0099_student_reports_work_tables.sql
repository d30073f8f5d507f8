-- Work tables of the student report windows. Each print deletes and writes only
-- the rows of its own program (nSessionId), and the report files select them,
-- so two workstations printing at once never see each other's selection.
-- nSeq keeps the order in which a print wrote its rows.

-- Enquiries against admissions: one row per day and class of the chosen year.
CREATE TABLE tmpEnqVsAdm (
    nSessionId BIGINT NOT NULL,
    nSeq INTEGER NOT NULL,
    dEnqAdmDate DATE NOT NULL,
    nNoOfEnq INTEGER NOT NULL DEFAULT 0,
    nNoOfAdm INTEGER NOT NULL DEFAULT 0,
    vClassDesc VARCHAR(50) NOT NULL DEFAULT '',
    PRIMARY KEY (nSessionId, nSeq)
);

-- The ticked hobbies, languages and special-attention areas, each with a
-- class name and a division letter (empty for a class without divisions).
CREATE TABLE tempHobbies (
    nSessionId BIGINT NOT NULL,
    nSeq INTEGER NOT NULL,
    id INTEGER NOT NULL,
    sClassname VARCHAR(50) NOT NULL DEFAULT '',
    cdivisionid VARCHAR(4) NOT NULL DEFAULT '',
    PRIMARY KEY (nSessionId, nSeq)
);
CREATE TABLE tempLanguages (
    nSessionId BIGINT NOT NULL,
    nSeq INTEGER NOT NULL,
    nLanguageid INTEGER NOT NULL,
    sClassname VARCHAR(50) NOT NULL DEFAULT '',
    cdivisionid VARCHAR(4) NOT NULL DEFAULT '',
    PRIMARY KEY (nSessionId, nSeq)
);
CREATE TABLE tempsplattn (
    nSessionId BIGINT NOT NULL,
    nSeq INTEGER NOT NULL,
    id INTEGER NOT NULL,
    sClassname VARCHAR(50) NOT NULL DEFAULT '',
    cdivisionid VARCHAR(4) NOT NULL DEFAULT '',
    PRIMARY KEY (nSessionId, nSeq)
);

-- The ticked students, by admission number.
CREATE TABLE tempStudents (
    sadmnno VARCHAR(20) NOT NULL,
    nSessionId BIGINT NOT NULL,
    nSeq INTEGER NOT NULL,
    PRIMARY KEY (nSessionId, nSeq)
);

INSERT INTO WorkTables (sTableName) VALUES ('tmpEnqVsAdm');
INSERT INTO WorkTables (sTableName) VALUES ('tempHobbies');
INSERT INTO WorkTables (sTableName) VALUES ('tempLanguages');
INSERT INTO WorkTables (sTableName) VALUES ('tempsplattn');
INSERT INTO WorkTables (sTableName) VALUES ('tempStudents');

-- The students who left the school, with the class and division they left.
CREATE VIEW vDropOutStudList AS
SELECT d.sAdmnNo, s.sfirstname, s.smiddlename, s.slastname, s.sinitials, d.nClassID, c.sClassName, d.cDiv,
       d.dDropOutDate, d.vReason
FROM DropOut d
LEFT JOIN Students s ON s.sAdmnNo = d.sAdmnNo
LEFT JOIN Classes c ON c.nclassid = d.nClassID;
