-- A row still named by another is refused at once on deletion: the server
-- no longer looks first for a second row of the same key, which no key
-- column allows, at every reference of every deletion.
{RESTRICT REFERENCES};
