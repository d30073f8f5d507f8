-- Every title keeps its name key: the save writes it with the name, and the
-- titles written without one get it here (the key of the name without the
-- blanks around it, as a save would store it). The copies are listed in title
-- order a page at a time; this index holds the titles in that order, so the
-- first page reads its titles from the index instead of sorting every copy.
UPDATE Titles SET stitlekey = name_key(rtrim(ltrim(stitle))) WHERE stitlekey IS NULL AND stitle IS NOT NULL;
CREATE INDEX ix_titles_name_order ON Titles ((COALESCE(stitlekey, name_key(stitle))) {NAME_ORDER}, stitle {NAME_ORDER});
