-- A registered admission-number column may reach only some rows of its table:
-- sRowCondition holds `column = 'text'` comparisons joined by AND, which the
-- student records apply (their texts bound) beside the number itself when a
-- student is deleted or renumbered. Empty: every row carrying the number.
ALTER TABLE AdmnNoColumns ADD COLUMN sRowCondition VARCHAR(200);

-- The older ledger's search code carries a student's admission number only on
-- the student's own account; another account may hold the same code and stays.
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow, sRowCondition)
VALUES ('ACCMAST', 'sAccsearch', 1, 'cacctype = ''S''');
