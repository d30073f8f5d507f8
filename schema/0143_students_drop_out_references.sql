-- A drop-out names the class and division the student dropped out of: a
-- class or division a drop-out still names is not deleted, whichever path
-- deletes it. (A drop-out is recorded only for a student standing in them, so
-- no save can name one deleted meanwhile.) Rows already naming a missing
-- class or division are kept and listed in SchemaOrphans.
{REFERENCE DropOut (nClassID) TO Classes (nclassid)};
{REFERENCE DropOut (cDiv) TO Division (divname)};
