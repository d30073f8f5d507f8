-- The titles are held in name order by their stored key itself, so that no
-- index of the schema calls a function only the program provides: a tool
-- without the program (the sqlite3 shell checking the file, a script adding a
-- title) can check, read and write the table. Every save writes the key with
-- the name; a title still without one gets it here.
DROP INDEX ix_titles_name_order;
UPDATE Titles SET stitlekey = name_key(rtrim(ltrim(stitle))) WHERE stitlekey IS NULL AND stitle IS NOT NULL;
CREATE INDEX ix_titles_name_order ON Titles (stitlekey {NAME_ORDER}, stitle {NAME_ORDER});
