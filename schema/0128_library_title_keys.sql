-- A new title's name and accession code are checked against every other title's
-- at each save; these keys let the checks probe an index instead of reading
-- every title and copy. The save writes a title's key with its name; a title
-- written without one is still found by its name (see TitleNameInUse).
ALTER TABLE Titles ADD COLUMN stitlekey TEXT;
UPDATE Titles SET stitlekey = name_key(rtrim(ltrim(stitle)));
CREATE INDEX ix_titles_namekey ON Titles (stitlekey);

-- Accession numbers upper-cased and in code order, so that the copies whose number
-- begins with a code are one range of the index.
CREATE INDEX ix_booksinfo_upper_aceno ON BooksInfo (upper(naceno) {CODE_ORDER});
