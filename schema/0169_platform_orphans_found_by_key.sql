-- Whether some rows of a group hold the key they name with trailing blanks,
-- which do not count: the group's rows are then found by the key without its
-- blanks, row by row; every other group's through the naming column's index,
-- by the key as stored. A group listed before this was known is taken to
-- hold such rows until the list is made again.
ALTER TABLE SchemaOrphans ADD COLUMN bPadded SMALLINT NOT NULL DEFAULT 1;
