-- The card row of a print names the head table its MarkID belongs to, for the
-- report files that print cards of more than one kind of sheet
-- (PrimaryRepHdr, SecondaryMarkHeader, SecNewRptCrdHead). Null where a
-- report file reads one kind only.
ALTER TABLE tmpSecondaryRep1 ADD COLUMN sSheetTable VARCHAR(40);
