-- The least of the students' fee receipts that promotion needs: a promoted
-- student's receipt headers are deleted together with their lines. The fees
-- subsystem owns these tables and adds its own columns to them when it lands.
CREATE TABLE FeeReceiptHdr (
    nreceiptno INTEGER NOT NULL PRIMARY KEY,
    sadmnno VARCHAR(20) NOT NULL,
    nTranno INTEGER
);
CREATE INDEX ix_feereceipthdr_admnno ON FeeReceiptHdr (sadmnno);

CREATE TABLE FeeReceiptDet (
    nreceiptno INTEGER NOT NULL,
    nSNo INTEGER NOT NULL,
    PRIMARY KEY (nreceiptno, nSNo)
);

INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('FeeReceiptHdr', 'sadmnno', 1);
