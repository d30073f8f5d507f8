-- The school's vehicles. The column order is part of the table's format: the
-- routes, trips and fuel windows read VehicleId and RegNo as the first two
-- columns of a row.
CREATE TABLE VehicleDetails (
    VehicleId INTEGER NOT NULL PRIMARY KEY,
    RegNo VARCHAR(15) NOT NULL,
    Make VARCHAR(10) NOT NULL DEFAULT '',
    SupplierID INTEGER,
    ValueOnRoad NUMERIC(12,2) NOT NULL DEFAULT 0,
    InvoiceNo VARCHAR(15) NOT NULL DEFAULT '',
    InvDate DATE,
    ChasisNo VARCHAR(25) NOT NULL DEFAULT '',
    PC INTEGER NOT NULL DEFAULT 0,
    EngineNo VARCHAR(25) NOT NULL DEFAULT '',
    RRenewal DATE,
    Tax INTEGER NOT NULL DEFAULT 0,
    Classification VARCHAR(200) NOT NULL DEFAULT '',
    IRenewalDate DATE,
    IType VARCHAR(10) NOT NULL DEFAULT '',
    PolicyNo VARCHAR(25) NOT NULL DEFAULT '',
    IDate DATE,
    Premium INTEGER NOT NULL DEFAULT 0,
    Payable VARCHAR(10) NOT NULL DEFAULT '',
    CFDate DATE,
    CFRenewal DATE,
    VSize VARCHAR(5) NOT NULL DEFAULT '',
    NoOfTyres VARCHAR(5) NOT NULL DEFAULT '',
    Model VARCHAR(50) NOT NULL DEFAULT ''
);
-- Two vehicles never share a registration number, whatever blanks or letter
-- case it was typed with.
CREATE UNIQUE INDEX ux_vehicledetails_regno ON VehicleDetails (upper(trim(RegNo)));

-- The kinds of maintenance work; nFlag 1 marks a routine check.
CREATE TABLE VehicleWorks (
    nworkId INTEGER NOT NULL PRIMARY KEY,
    tDescription VARCHAR(100) NOT NULL,
    nFlag INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE SpareParts (
    nSpareId INTEGER NOT NULL PRIMARY KEY,
    tDescription VARCHAR(100) NOT NULL
);

CREATE TABLE Workshop (
    nWorkshopId INTEGER NOT NULL PRIMARY KEY,
    tName VARCHAR(45) NOT NULL,
    tAddr VARCHAR(250),
    tPhone VARCHAR(25)
);

-- One maintenance or repair job. The odometer readings are kept as typed;
-- tempid is the staff member's Emp_Code as text.
CREATE TABLE VehicleMaintenance (
    id INTEGER NOT NULL PRIMARY KEY,
    ddate DATE NOT NULL,
    tempid VARCHAR(20) NOT NULL,
    maintdate DATE NOT NULL,
    vehicleid INTEGER NOT NULL,
    odoread VARCHAR(20) NOT NULL DEFAULT '',
    odoreadend VARCHAR(20),
    nworkid INTEGER NOT NULL,
    nworkshopid INTEGER NOT NULL,
    billno VARCHAR(30) NOT NULL DEFAULT '',
    amt NUMERIC(12,2) NOT NULL DEFAULT 0,
    nxtfrom VARCHAR(20) NOT NULL DEFAULT '',
    nxtto VARCHAR(20) NOT NULL DEFAULT '',
    afterM INTEGER NOT NULL DEFAULT 0,
    accounted CHAR(1) NOT NULL DEFAULT 'Y'
);
CREATE INDEX ix_vehiclemaintenance_vehicle ON VehicleMaintenance (vehicleid, maintdate);
CREATE INDEX ix_vehiclemaintenance_maintdate ON VehicleMaintenance (maintdate);

-- The spare parts added or replaced in a job.
CREATE TABLE VehicleSpares (
    id INTEGER NOT NULL,
    VehicleId INTEGER NOT NULL,
    nspareid INTEGER NOT NULL,
    PRIMARY KEY (id, nspareid)
);
CREATE INDEX ix_vehiclespares_spare ON VehicleSpares (nspareid);
CREATE INDEX ix_vehiclespares_vehicle ON VehicleSpares (VehicleId);

-- The vehicles or spare parts ticked for the spare-part reports, per workstation.
CREATE TABLE tempSpare (
    nSessionId BIGINT NOT NULL,
    id INTEGER NOT NULL,
    name VARCHAR(100) NOT NULL DEFAULT '',
    PRIMARY KEY (nSessionId, id)
);
INSERT INTO WorkTables (sTableName) VALUES ('tempSpare');

-- A maintenance job with the names of its vehicle, work, workshop and staff member.
CREATE VIEW vw_VehicleMaint AS
SELECT m.id, m.ddate, m.maintdate, m.vehicleid, v.RegNo, m.tempid,
       TRIM(COALESCE(e.Other_Names, '') || ' ' || COALESCE(e.SurName, '')) AS staffname,
       m.odoread, m.odoreadend, m.nworkid, w.tDescription AS workname, w.nFlag,
       m.nworkshopid, s.tName AS workshopname, m.billno, m.amt, m.nxtfrom, m.nxtto, m.afterM
FROM VehicleMaintenance m
LEFT JOIN VehicleDetails v ON v.VehicleId = m.vehicleid
LEFT JOIN VehicleWorks w ON w.nworkId = m.nworkid
LEFT JOIN Workshop s ON s.nWorkshopId = m.nworkshopid
LEFT JOIN Employee e ON CAST(e.Emp_Code AS VARCHAR(20)) = m.tempid;
