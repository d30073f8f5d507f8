-- A new title's name and accession code are checked against every other title's
-- at each save, and the copies are listed in title order; stitlekey (name_key of
-- the title) lets the checks probe an index instead of reading every title and
-- copy, and the list sort without working the key out for every copy. The save
-- writes the key with the name, which it stores trimmed; a title written without
-- a key, or with blanks around its name, is found and ordered by its name itself.
ALTER TABLE Titles ADD COLUMN stitlekey TEXT;
UPDATE Titles SET stitlekey = name_key(stitle) WHERE stitle = rtrim(ltrim(stitle));
CREATE INDEX ix_titles_namekey ON Titles (stitlekey);

-- Accession numbers upper-cased and in code order, so that the copies whose number
-- begins with a code are one range of the index.
CREATE INDEX ix_booksinfo_upper_aceno ON BooksInfo (upper(naceno) {CODE_ORDER});
