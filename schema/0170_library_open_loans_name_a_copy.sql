-- An open loan (issued, or marked missing) names the copy that is out: the
-- schema refuses one naming no copy, on both databases. Only a loan no
-- longer open is kept naming no copy, with the copy's number in sGoneCopy.
-- An open loan another program left naming none is first given back the
-- copy it keeps in words (UNKNOWN where it keeps none), with the reference
-- to the copies set aside for it: none is lost, and the upgrade lists it
-- among the rows naming a deleted entry, to be checked in at Book Return or
-- given another copy of its title.
{SET ASIDE REFERENCE IssueBook (naceno)};
UPDATE IssueBook SET naceno = COALESCE(sGoneCopy, 'UNKNOWN'), sGoneCopy = NULL
WHERE naceno IS NULL AND cstatus IN ('I', 'M');
{RESTORE REFERENCE IssueBook (naceno) TO BooksInfo (naceno)};
{ADD CHECK IssueBook ck_issuebook_open_loan_copy (naceno IS NOT NULL OR cstatus NOT IN ('I', 'M'))};
