-- An item's and a location's rows elsewhere name them: the item particulars
-- name their item and first location, the stock rows per location name both.
-- An item or location still named is not deleted, whichever path deletes it,
-- and no row is stored naming one that is gone. An item's stock rows go with
-- the item (its deletion removes them first). Rows already naming a missing
-- item or location are kept and listed in SchemaOrphans.
{REFERENCE ItemDesc (itemcode) TO Items (Itemcode)};
{REFERENCE ItemDesc (locationcode) TO Location (LocationCode)};
{REFERENCE LocationwiseStock (ItemCode) TO Items (Itemcode)};
{REFERENCE LocationwiseStock (LocationCode) TO Location (LocationCode)};
