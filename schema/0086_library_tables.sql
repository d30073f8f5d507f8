-- The library: authors, publishers and book categories, the titles of the
-- catalogue with their authors and numbered copies, the copy states, and the
-- loans of copies to students.

CREATE TABLE Authors (
    nauthorid INTEGER NOT NULL PRIMARY KEY,
    sfirstname VARCHAR(100) NOT NULL,
    slastname VARCHAR(100),
    saddress VARCHAR(200),
    scity VARCHAR(100),
    scountry VARCHAR(100),
    semail VARCHAR(100)
);

CREATE TABLE Publishers (
    npubid INTEGER NOT NULL PRIMARY KEY,
    spubname VARCHAR(100) NOT NULL,
    saddress VARCHAR(200),
    scity VARCHAR(100),
    scountry VARCHAR(100),
    swebsite VARCHAR(100)
);

CREATE TABLE BookCategory (
    ncategoryid INTEGER NOT NULL PRIMARY KEY,
    scategoryname VARCHAR(100) NOT NULL
);

CREATE TABLE Titles (
    ntitleid INTEGER NOT NULL PRIMARY KEY,
    stitle VARCHAR(200),
    ncategoryid INTEGER,
    npubid INTEGER,
    nprice NUMERIC(12,2),
    ncopies INTEGER NOT NULL DEFAULT 0,
    snotes TEXT
);
CREATE INDEX ix_titles_category ON Titles (ncategoryid);
CREATE INDEX ix_titles_publisher ON Titles (npubid);

CREATE TABLE TitleAuthor (
    ntitleid INTEGER NOT NULL,
    nauthorid INTEGER NOT NULL,
    PRIMARY KEY (ntitleid, nauthorid)
);
CREATE INDEX ix_titleauthor_author ON TitleAuthor (nauthorid);

-- One row per physical copy; the accession number names the copy everywhere.
CREATE TABLE BooksInfo (
    naceno VARCHAR(30) NOT NULL PRIMARY KEY,
    ntitleid INTEGER NOT NULL,
    nstatus SMALLINT NOT NULL DEFAULT 1,
    ctype CHAR(1) DEFAULT 'X'
);
CREATE INDEX ix_booksinfo_title ON BooksInfo (ntitleid);
CREATE INDEX ix_booksinfo_status ON BooksInfo (nstatus);

-- The names of the copy states.
CREATE TABLE BookStatus (
    nstatusid SMALLINT NOT NULL PRIMARY KEY,
    sstatus VARCHAR(30) NOT NULL
);
INSERT INTO BookStatus (nstatusid, sstatus) VALUES (1, 'Available');
INSERT INTO BookStatus (nstatusid, sstatus) VALUES (0, 'Issued');
INSERT INTO BookStatus (nstatusid, sstatus) VALUES (3, 'Missing');

-- One row per loan of one copy to one student: 'I' on loan, 'M' missing,
-- 'R' returned.
CREATE TABLE IssueBook (
    sadmnno VARCHAR(20) NOT NULL,
    dissuedate DATE,
    dtoreturn DATE,
    naceno VARCHAR(30) NOT NULL,
    cstatus CHAR(1) NOT NULL,
    dreturndate DATE,
    nfineamt NUMERIC(12,2)
);
CREATE INDEX ix_issuebook_admnno ON IssueBook (sadmnno, cstatus);
CREATE INDEX ix_issuebook_aceno ON IssueBook (naceno, cstatus);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('IssueBook', 'sadmnno', 1);

-- Work tables of the library lists: the titles and publishers ticked for printing.
CREATE TABLE tempbooks (
    nSessionId BIGINT NOT NULL,
    ntitleid INTEGER NOT NULL,
    PRIMARY KEY (nSessionId, ntitleid)
);
CREATE TABLE tempPublishers (
    nSessionId BIGINT NOT NULL,
    npubid INTEGER NOT NULL,
    PRIMARY KEY (nSessionId, npubid)
);
INSERT INTO WorkTables (sTableName) VALUES ('tempbooks');
INSERT INTO WorkTables (sTableName) VALUES ('tempPublishers');

-- The loan period in days and the fine per day late.
INSERT INTO SysParams (SysKey, SysValue)
SELECT 'libholddays', '14' WHERE NOT EXISTS (SELECT 1 FROM SysParams WHERE SysKey = 'libholddays');
INSERT INTO SysParams (SysKey, SysValue)
SELECT 'libfineamt', '1.00' WHERE NOT EXISTS (SELECT 1 FROM SysParams WHERE SysKey = 'libfineamt');

-- Every copy with its title and, for a copy on loan or missing, the open loan
-- and the borrower.
CREATE VIEW vw_BookStatus AS
SELECT b.naceno, b.ntitleid, b.nstatus, s.sstatus, t.stitle,
       i.sadmnno, st.sfirstname, st.slastname, i.dissuedate, i.dtoreturn, i.cstatus
FROM BooksInfo b
JOIN Titles t ON t.ntitleid = b.ntitleid
LEFT JOIN BookStatus s ON s.nstatusid = b.nstatus
LEFT JOIN IssueBook i ON i.naceno = b.naceno AND i.cstatus IN ('I', 'M')
LEFT JOIN Students st ON st.sAdmnNo = i.sadmnno;

-- The authors of each book category.
CREATE VIEW vw_authorcategory AS
SELECT DISTINCT a.nauthorid, a.sfirstname, a.slastname, c.scategoryname
FROM Authors a
JOIN TitleAuthor ta ON ta.nauthorid = a.nauthorid
JOIN Titles t ON t.ntitleid = ta.ntitleid
JOIN BookCategory c ON c.ncategoryid = t.ncategoryid;

-- Each title with each of its authors and the title's category.
CREATE VIEW vw_bookauthor AS
SELECT t.ntitleid, t.stitle, ta.nauthorid, c.scategoryname
FROM Titles t
JOIN TitleAuthor ta ON ta.ntitleid = t.ntitleid
LEFT JOIN BookCategory c ON c.ncategoryid = t.ncategoryid;

-- The rows the catalogue lists print: a title with its category, publisher
-- and each of its authors (a title without authors once).
CREATE VIEW vw_rptbooks AS
SELECT t.ntitleid, t.stitle, t.ncategoryid, c.scategoryname, t.npubid, p.spubname,
       t.nprice, t.ncopies, t.snotes, ta.nauthorid, a.sfirstname, a.slastname
FROM Titles t
LEFT JOIN BookCategory c ON c.ncategoryid = t.ncategoryid
LEFT JOIN Publishers p ON p.npubid = t.npubid
LEFT JOIN TitleAuthor ta ON ta.ntitleid = t.ntitleid
LEFT JOIN Authors a ON a.nauthorid = ta.nauthorid;
