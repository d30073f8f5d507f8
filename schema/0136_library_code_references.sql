-- A title names its category, its publisher and (in TitleAuthor) its
-- authors: a row of those lists that a title still names is not deleted,
-- whichever path deletes it, and a title is not stored naming a row that is
-- gone. Rows already naming a missing row are kept and listed in SchemaOrphans.
{REFERENCE Titles (ncategoryid) TO BookCategory (ncategoryid)};
{REFERENCE Titles (npubid) TO Publishers (npubid)};
{REFERENCE TitleAuthor (nauthorid) TO Authors (nauthorid)};
