-- A key that rows named while no entry of their list held it, and that the
-- list of rows naming deleted entries mended (gave those rows another entry,
-- or took them out): rows written past the program, naming a code that was
-- never noted as deleted. A save read before that mend, naming the key as
-- those rows did where a code need name no entry (a class teacher's code
-- typed), is refused rather than writing it back unlisted.
CREATE TABLE MendedGoneCodes (
    sCodeTable VARCHAR(60) NOT NULL,
    sCodeKey TEXT NOT NULL,
    PRIMARY KEY (sCodeTable, sCodeKey)
);
{KEY INDEX ix_mendedgonecodes_key ON MendedGoneCodes (sCodeKey)};
