-- The small code tables that describe students. Each key is declared, so two
-- workstations saving the same new id at once get a refusal, not a second row.
-- Caste, StudCategory, Religion and Country keep a row with id 0 that stands for
-- "no value": the student records store 0 for a missing code, and the tables'
-- own windows leave that row out of their lists.
CREATE TABLE Caste (
    Casteid INTEGER NOT NULL PRIMARY KEY,
    Castename VARCHAR(25) NOT NULL
);
INSERT INTO Caste (Casteid, Castename) VALUES (0, '<NONE>');

CREATE TABLE StudCategory (
    Categoryid INTEGER NOT NULL PRIMARY KEY,
    categoryname VARCHAR(25) NOT NULL
);
INSERT INTO StudCategory (Categoryid, categoryname) VALUES (0, '<NONE>');

CREATE TABLE Religion (
    Religionid INTEGER NOT NULL PRIMARY KEY,
    Religionname VARCHAR(25) NOT NULL
);
INSERT INTO Religion (Religionid, Religionname) VALUES (0, '<NONE>');

CREATE TABLE Country (
    nCounID INTEGER NOT NULL PRIMARY KEY,
    tCounName VARCHAR(25) NOT NULL
);
INSERT INTO Country (nCounID, tCounName) VALUES (0, '<NONE>');

-- Parents refer to a profession by its id; every row is a real profession.
CREATE TABLE Profession (
    ProfId INTEGER NOT NULL PRIMARY KEY,
    ProfName VARCHAR(25) NOT NULL
);

-- The states of each country. Columns in this order. Deleting a country does not
-- look at its states (no reference is declared): such states are simply no
-- longer shown by the state window.
CREATE TABLE State (
    nStateId INTEGER NOT NULL PRIMARY KEY,
    tstateName TEXT NOT NULL,
    nCounID INTEGER NOT NULL
);

-- Columns in this order.
CREATE TABLE Hobbies (
    id INTEGER NOT NULL PRIMARY KEY,
    Name VARCHAR(35) NOT NULL
);

-- Columns in this order; names are kept as typed, blanks included.
CREATE TABLE Languages (
    nLanguageId INTEGER NOT NULL PRIMARY KEY,
    tLanguage VARCHAR(35) NOT NULL
);
