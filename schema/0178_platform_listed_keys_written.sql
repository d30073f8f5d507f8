-- The keys a transaction wrote to or took from rows that the list of rows
-- naming deleted entries holds a group of. Triggers the list keeps on the
-- references it holds groups of note them; the transaction reads and
-- empties them as it commits, and counts those groups again, and no other.
CREATE TABLE ListedKeysWritten (
    sTable VARCHAR(60) NOT NULL,
    sColumn VARCHAR(60) NOT NULL,
    sKey TEXT NOT NULL
);
