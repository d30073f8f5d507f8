-- Whether a group of rows naming a missing entry was found when the database
-- was brought up to date: those rows were left by an earlier release, which
-- deleted entries that rows still named, so the entry existed once. A group
-- found by a later scan, whose entry no deletion noted, names an entry that
-- never existed. The groups listed so far were all found at an upgrade.
ALTER TABLE SchemaOrphans ADD COLUMN bEarlier SMALLINT NOT NULL DEFAULT 1;
