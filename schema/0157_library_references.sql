-- A title's copies and author rows name the title, and loans name their
-- copy: the title's deletion removes its own rows first, a copy still named
-- by a loan is not removed, and no row is stored naming a title or copy that
-- is gone. Rows already naming a missing row are kept and listed in
-- SchemaOrphans.
{REFERENCE BooksInfo (ntitleid) TO Titles (ntitleid)};
{REFERENCE TitleAuthor (ntitleid) TO Titles (ntitleid)};
{REFERENCE IssueBook (naceno) TO BooksInfo (naceno)};
