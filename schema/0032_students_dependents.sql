-- Rows that carry no admission number themselves but hang on a row of a table
-- listed in AdmnNoColumns, through a key of their own (a receipt's lines on
-- their receipt). When a student's rows of the parent table are deleted,
-- the rows of the child table whose sChildColumn matches the parent rows'
-- sParentColumn go first, in the same transaction, so none is left behind
-- without its parent. A subsystem adds its own tables in the migration that
-- creates them.
CREATE TABLE AdmnNoDependents (
    sParentTable VARCHAR(64) NOT NULL,
    sParentColumn VARCHAR(64) NOT NULL,
    sChildTable VARCHAR(64) NOT NULL,
    sChildColumn VARCHAR(64) NOT NULL,
    PRIMARY KEY (sParentTable, sChildTable, sChildColumn)
);
-- The fee receipts' lines (their tables come with the fee receipts).
INSERT INTO AdmnNoDependents (sParentTable, sParentColumn, sChildTable, sChildColumn)
VALUES ('FeeReceiptHdr', 'nreceiptno', 'FeeReceiptDet', 'nreceiptno');
