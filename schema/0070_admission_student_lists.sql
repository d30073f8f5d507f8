-- What the admission window keeps besides the student, parent and kin rows:
-- the student's languages, special-attention areas and hobbies, the age at
-- placement on the class row, and the views that show the lists by name.

-- The areas in which a student may need special attention (kept by the
-- medical code tables' window; the admission window only reads it).
CREATE TABLE SplAttn (
    id INTEGER NOT NULL PRIMARY KEY,
    Name VARCHAR(35) NOT NULL,
    flag CHAR(1)
);

-- A student's languages; cStatus 'F' fair, 'G' good, 'E' excellent.
CREATE TABLE StudLang (
    sadmnno VARCHAR(20) NOT NULL,
    nLanguageId INTEGER NOT NULL,
    cStatus CHAR(1),
    PRIMARY KEY (sadmnno, nLanguageId)
);

-- A student's special-attention areas with what attention is needed.
CREATE TABLE StudAttn (
    sadmnno VARCHAR(20) NOT NULL,
    Id INTEGER NOT NULL,
    vDescription VARCHAR(200),
    PRIMARY KEY (sadmnno, Id)
);

-- A student's hobbies.
CREATE TABLE StudHobbies (
    sadmnno VARCHAR(20) NOT NULL,
    Id INTEGER NOT NULL,
    PRIMARY KEY (sadmnno, Id)
);

CREATE VIEW vw_getlang AS
    SELECT StudLang.sadmnno, Languages.tlanguage, StudLang.cstatus, StudLang.nlanguageId
    FROM StudLang INNER JOIN Languages ON Languages.nLanguageId = StudLang.nLanguageId;

CREATE VIEW vw_getSplAttn AS
    SELECT StudAttn.sadmnno, SplAttn.name, StudAttn.vDescription, StudAttn.id
    FROM StudAttn INNER JOIN SplAttn ON SplAttn.id = StudAttn.Id;

CREATE VIEW vw_gethobbies AS
    SELECT StudHobbies.sadmnno, Hobbies.name, StudHobbies.id
    FROM StudHobbies INNER JOIN Hobbies ON Hobbies.id = StudHobbies.Id;

-- The student's age in calendar years when placed in the class.
ALTER TABLE StudentClass ADD COLUMN nAge INTEGER;

INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('StudLang', 'sadmnno', 1);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('StudAttn', 'sadmnno', 1);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('StudHobbies', 'sadmnno', 1);
