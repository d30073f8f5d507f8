-- The entries an earlier release deleted while rows still named them, as
-- the upgrades found them: such a key "no longer exists" wherever it is told,
-- in the list of rows naming deleted entries, the windows and the refusals,
-- even once no row names it any longer or it is found in another table; a
-- key no entry ever held "does not exist".
CREATE TABLE EarlierGoneCodes (
    sCodeTable VARCHAR(60) NOT NULL,
    sCodeKey VARCHAR(100) NOT NULL,
    PRIMARY KEY (sCodeTable, sCodeKey)
);
INSERT INTO EarlierGoneCodes (sCodeTable, sCodeKey)
SELECT DISTINCT lower(sParentTable), rtrim(sMissingKey) FROM SchemaOrphans
WHERE bEarlier = 1 AND sParentTable IS NOT NULL AND sParentTable <> '';
