-- The earlier releases kept IssueBook.naceno NOT NULL, so a loan naming no
-- copy held an empty text or blanks there, which name no copy as NULL does.
-- An open or missing loan so left is given back the copy it kept in words
-- (UNKNOWN where it kept none), with the reference to the copies set aside
-- for it, as one naming NULL was: it is then listed among the rows naming a
-- deleted entry, to be checked in at Book Return or given another copy of
-- its title. A returned loan naming '' is history naming no copy and stays
-- as it is. From then on the schema refuses an open or missing loan naming
-- '' or blanks as it refuses one naming NULL.
{SET ASIDE REFERENCE IssueBook (naceno)};
UPDATE IssueBook SET naceno = CASE WHEN rtrim(sGoneCopy) <> '' THEN sGoneCopy ELSE 'UNKNOWN' END, sGoneCopy = NULL
WHERE rtrim(naceno) = '' AND cstatus IN ('I', 'M');
{RESTORE REFERENCE IssueBook (naceno) TO BooksInfo (naceno)};
{ADD CHECK IssueBook ck_issuebook_open_loan_copy_not_blank (rtrim(naceno) <> '' OR cstatus NOT IN ('I', 'M'))};
