-- A loan is history and may hold a fine: the list of rows naming deleted
-- entries never deletes one. A loan no longer open whose copy went under an
-- earlier release is kept naming no copy, with the copy's accession number
-- in sGoneCopy; a loan still open keeps naming its copy until it is checked
-- in or given another copy of the same title. Every new loan names a copy.
DROP VIEW vw_BookStatus;
{ALLOW NULL IssueBook (naceno)};
ALTER TABLE IssueBook ADD COLUMN sGoneCopy VARCHAR(30);
-- The open loans, few among years of returned ones, found by their state.
CREATE INDEX ix_issuebook_open ON IssueBook (cstatus, naceno);

-- Every copy with its title and, for a copy on loan or missing, the open loan
-- and the borrower; then every open loan whose copy is gone, issued or
-- missing as the loan is, the copy shown by its words where its title would
-- stand ("book copy LN5-2 - no longer exists"), as a copy whose title is gone
-- is ("title 12 - no longer exists").
CREATE VIEW vw_BookStatus AS
SELECT b.naceno, b.ntitleid, b.nstatus, s.sstatus,
       CASE WHEN t.ntitleid IS NULL THEN 'title ' || CAST(b.ntitleid AS VARCHAR(20)) || ' - no longer exists'
            ELSE t.stitle END AS stitle,
       i.sadmnno, st.sfirstname, st.slastname, i.dissuedate, i.dtoreturn, i.cstatus
FROM BooksInfo b
LEFT JOIN Titles t ON t.ntitleid = b.ntitleid
LEFT JOIN BookStatus s ON s.nstatusid = b.nstatus
LEFT JOIN IssueBook i ON i.naceno = b.naceno AND i.cstatus IN ('I', 'M')
LEFT JOIN Students st ON st.sAdmnNo = i.sadmnno
UNION ALL
SELECT COALESCE(i.naceno, i.sGoneCopy), NULL, CASE WHEN i.cstatus = 'M' THEN 3 ELSE 0 END, s.sstatus,
       'book copy ' || rtrim(COALESCE(i.naceno, i.sGoneCopy)) || ' - no longer exists',
       i.sadmnno, st.sfirstname, st.slastname, i.dissuedate, i.dtoreturn, i.cstatus
FROM IssueBook i
LEFT JOIN BookStatus s ON s.nstatusid = CASE WHEN i.cstatus = 'M' THEN 3 ELSE 0 END
LEFT JOIN Students st ON st.sAdmnNo = i.sadmnno
WHERE i.cstatus IN ('I', 'M') AND NOT EXISTS (SELECT 1 FROM BooksInfo b WHERE b.naceno = i.naceno);
