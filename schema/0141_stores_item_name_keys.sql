-- The items' search by the beginning of a name compares name keys; ItemNameKey
-- keeps name_key of the item's name, written by every save with the name, so
-- that the search reads one range of an index instead of working the key out
-- for every item. An item written without a key (by other means than the
-- save) is still found by its name itself.
ALTER TABLE Items ADD COLUMN ItemNameKey TEXT;
UPDATE Items SET ItemNameKey = name_key(ITEMNAME);
CREATE INDEX ix_items_name_key ON Items (ItemNameKey {CODE_ORDER});
