-- A class's fees (the older fee scheme) name their fee types: a fee type
-- still named is not deleted, whichever path deletes it. Rows already naming
-- a missing fee type are kept and listed in SchemaOrphans.
{REFERENCE ClassFees (nfeeid) TO FeeTypes (nfeeid)};
