-- Students leaving the roll: transfer certificates with their counter, and
-- drop-outs.
CREATE TABLE TransferCertificateDetails (
    sAdmnNo VARCHAR(20) NOT NULL,
    nRollNo INTEGER,
    dDateOfIssue DATE NOT NULL,
    nClassID INTEGER NOT NULL,
    sDiv VARCHAR(4) NOT NULL,
    nYearID INTEGER NOT NULL,
    nTCNo INTEGER NOT NULL PRIMARY KEY
);
CREATE INDEX ix_tcdetails_issue ON TransferCertificateDetails (dDateOfIssue, nClassID, sDiv);

-- Named counters; 'TCNO' holds the last transfer-certificate number given.
CREATE TABLE TCNoCount (
    sTextID VARCHAR(10) NOT NULL PRIMARY KEY,
    nTCNo INTEGER NOT NULL
);
INSERT INTO TCNoCount (sTextID, nTCNo) VALUES ('TCNO', 0);

-- One row per dropped-out student and class division.
CREATE TABLE DropOut (
    sAdmnNo VARCHAR(20) NOT NULL,
    nClassID INTEGER NOT NULL,
    cDiv VARCHAR(4) NOT NULL,
    dDropOutDate DATE NOT NULL,
    vReason TEXT,
    PRIMARY KEY (sAdmnNo, nClassID, cDiv)
);

INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('TransferCertificateDetails', 'sAdmnNo', 1);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('DropOut', 'sAdmnNo', 1);
