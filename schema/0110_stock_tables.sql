-- Stock movements: issues of store items to staff, transfer notes, and the
-- work tables of the stock reports and of the location list.

-- One issue of store items to a staff member (the staff id is Employee's code as text).
CREATE TABLE StockIssueHDR (
    STIid INTEGER NOT NULL PRIMARY KEY,
    STDate DATE NOT NULL,
    tEmpID VARCHAR(20) NOT NULL
);
CREATE INDEX ix_stockissuehdr_date ON StockIssueHDR (STDate);

-- The lines of an issue; one item may stand on two lines of one issue.
CREATE TABLE StockIssueDet (
    STIid INTEGER NOT NULL REFERENCES StockIssueHDR (STIid),
    ItemCode INTEGER NOT NULL,
    Qty NUMERIC(14,3) NOT NULL CHECK (Qty > 0)
);
CREATE INDEX ix_stockissuedet_issue ON StockIssueDet (STIid);
CREATE INDEX ix_stockissuedet_item ON StockIssueDet (ItemCode, STIid);

-- Transfer notes of both kinds share one numbering: NoteKind 'I' moves
-- identified item particulars between locations, 'Q' moves item quantities
-- to a stock location. cancelled 'Y' marks a cancelled note.
CREATE TABLE StockTransfer (
    STNNo INTEGER NOT NULL PRIMARY KEY,
    dDate DATE NOT NULL,
    remarks VARCHAR(100),
    cancelled CHAR(1),
    LocationCode INTEGER,
    NoteKind CHAR(1) NOT NULL DEFAULT 'I'
);
CREATE INDEX ix_stocktransfer_date ON StockTransfer (dDate);

-- A line moves one particular (ParticularId, fromLoc, ToLoc) or a quantity of
-- an item (ItemCode, Qty, to the note's location in ToLoc).
CREATE TABLE StockTransferDetails (
    STNNO INTEGER NOT NULL REFERENCES StockTransfer (STNNo),
    ParticularId INTEGER,
    fromLoc INTEGER,
    ToLoc INTEGER,
    ItemCode INTEGER,
    Qty NUMERIC(14,3),
    CHECK ((ParticularId IS NOT NULL AND fromLoc IS NOT NULL AND ToLoc IS NOT NULL AND fromLoc <> ToLoc)
           OR (ParticularId IS NULL AND ItemCode IS NOT NULL AND Qty IS NOT NULL))
);
CREATE INDEX ix_stocktransferdetails_note ON StockTransferDetails (STNNO);
CREATE INDEX ix_stocktransferdetails_particular ON StockTransferDetails (ParticularId);

-- Every move of an item particular, with the date of its note.
CREATE VIEW vw_ItemLocations AS
SELECT h.dDate AS ddate, h.STNNo AS STNNo, d.ParticularId AS ParticularId, d.fromLoc AS fromLoc, d.ToLoc AS toLoc
FROM StockTransfer h INNER JOIN StockTransferDetails d ON d.STNNO = h.STNNo
WHERE d.ParticularId IS NOT NULL AND COALESCE(h.cancelled, 'N') <> 'Y';

-- Where each particular stands on the day of the printed location list.
CREATE TABLE TempStockLocation (
    nSessionId BIGINT NOT NULL,
    ParticularId INTEGER NOT NULL,
    LocationCode INTEGER NOT NULL,
    PRIMARY KEY (nSessionId, ParticularId)
);

-- The figures of the stock report and of the item-wise issue report.
CREATE TABLE stockreportitems (
    nSessionId BIGINT NOT NULL,
    nItemCode INTEGER NOT NULL,
    nOpeningQty NUMERIC(14,3) NOT NULL,
    nPurchaseQty NUMERIC(14,3) NOT NULL,
    nIssueQty NUMERIC(14,3) NOT NULL,
    PRIMARY KEY (nSessionId, nItemCode)
);

-- The staff members of the issue report per staff member.
CREATE TABLE itemIssueEmploy (
    nSessionId BIGINT NOT NULL,
    tEmpCode VARCHAR(20) NOT NULL,
    PRIMARY KEY (nSessionId, tEmpCode)
);

INSERT INTO WorkTables (sTableName) VALUES ('TempStockLocation');
INSERT INTO WorkTables (sTableName) VALUES ('stockreportitems');
INSERT INTO WorkTables (sTableName) VALUES ('itemIssueEmploy');
