-- A loan is known by a number of its own: the desks and the list of rows
-- naming deleted entries change the loan the office chose, never every
-- loan of the same pupil and copy number (four loans of copy UNKNOWN are
-- four loans). The loans a school kept from earlier releases are numbered
-- once, in the order they were made, each its own number; a new loan takes
-- the largest number plus one. The reference to the copies is set aside
-- while the loans are numbered, so that a loan kept naming a copy that is
-- gone is numbered as it stands, and declared again as it stood.
ALTER TABLE IssueBook ADD COLUMN nloanid INTEGER;
{SET ASIDE REFERENCE IssueBook (naceno)};
{NUMBER ROWS IssueBook (nloanid) BY (CASE WHEN dissuedate IS NULL THEN 0 ELSE 1 END, dissuedate, sadmnno, COALESCE(naceno, sGoneCopy, ''))};
{RESTORE REFERENCE IssueBook (naceno) TO BooksInfo (naceno)};
{REQUIRE VALUE IssueBook (nloanid)};
CREATE UNIQUE INDEX ix_issuebook_loan ON IssueBook (nloanid);
