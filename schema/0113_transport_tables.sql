-- Bus routes, boarding points, trip sheets, vehicle staff, fuel pumps and fuel fills.
-- Times of day are kept as the text 'HH:MM' on the 24-hour clock, so that both
-- databases store, compare and sort them alike; midnight stands for a time not given.

-- A route's notes (NULL when none) and the vehicle that runs it; the "<NONE>"
-- route 0 has neither.
ALTER TABLE Routes ADD COLUMN snotes VARCHAR(250);
ALTER TABLE Routes ADD COLUMN VehicleID INTEGER;

-- A boarding point's bus charge and scheduled times.
ALTER TABLE BoardLocation ADD COLUMN nbuscharge NUMERIC(12,2) NOT NULL DEFAULT 0;
ALTER TABLE BoardLocation ADD COLUMN arrtime CHAR(5) NOT NULL DEFAULT '00:00';
ALTER TABLE BoardLocation ADD COLUMN deptime CHAR(5) NOT NULL DEFAULT '00:00';
CREATE INDEX ix_boardlocation_route ON BoardLocation (nrouteid, nlocid);

-- One trip sheet: a daily trip on a route (sFlag 'T') or another trip ('O').
-- Odometer readings are numbers; employee codes are kept as text.
CREATE TABLE TripSheetHDR (
    TripSheetid INTEGER NOT NULL PRIMARY KEY,
    RouteID INTEGER,
    VehicleID INTEGER NOT NULL,
    tripDate DATE NOT NULL,
    odoStart NUMERIC(12,2),
    odoEnd NUMERIC(12,2),
    DriverID VARCHAR(20) NOT NULL,
    StaffID VARCHAR(20),
    sFlag CHAR(1) NOT NULL,
    TripReason VARCHAR(250)
);
CREATE INDEX ix_tripsheethdr_vehicle ON TripSheetHDR (VehicleID, odoEnd);

-- The stations of a daily trip in the order they were listed (nLine); one
-- station may be listed twice.
CREATE TABLE TripSheetDet (
    TripSheetID INTEGER NOT NULL,
    nLocid INTEGER NOT NULL,
    TimeArr CHAR(5) NOT NULL DEFAULT '00:00',
    TimeDep CHAR(5) NOT NULL DEFAULT '00:00',
    nLine INTEGER NOT NULL,
    PRIMARY KEY (TripSheetID, nLine)
);

-- The staff assigned to a vehicle; each of them may drive it.
CREATE TABLE VehicleDriver (
    VehicleID INTEGER NOT NULL,
    tEmpID VARCHAR(20) NOT NULL,
    PRIMARY KEY (VehicleID, tEmpID)
);

-- The petrol and diesel pumps.
CREATE TABLE Pump (
    nPumpId INTEGER NOT NULL PRIMARY KEY,
    tName VARCHAR(45) NOT NULL,
    tAddr VARCHAR(250),
    tPhone VARCHAR(25)
);

-- One fuel fill. Type: 'B' bill or receipt, 'C' credit, 'P' petro card.
CREATE TABLE fuel (
    id INTEGER NOT NULL PRIMARY KEY,
    VehicleId INTEGER NOT NULL,
    dDate DATE NOT NULL,
    MeterReading NUMERIC(12,2) NOT NULL,
    Quantity NUMERIC(12,2) NOT NULL,
    Amount NUMERIC(12,2) NOT NULL DEFAULT 0,
    curDate DATE NOT NULL,
    npumpId INTEGER NOT NULL DEFAULT 0,
    billno VARCHAR(30) NOT NULL DEFAULT '',
    Type CHAR(1) NOT NULL DEFAULT 'B',
    accounted CHAR(1) NOT NULL DEFAULT 'Y'
);
CREATE INDEX ix_fuel_vehicle_reading ON fuel (VehicleId, MeterReading);
CREATE INDEX ix_fuel_vehicle_date ON fuel (VehicleId, dDate);

-- The fill printed by the fuel window with its previous fill, per workstation.
CREATE TABLE tempfuel (
    nSessionId BIGINT NOT NULL PRIMARY KEY,
    id INTEGER NOT NULL,
    tempdate VARCHAR(10),
    tempqty VARCHAR(20),
    tempmeterreading VARCHAR(20),
    tempmileage VARCHAR(20)
);
INSERT INTO WorkTables (sTableName) VALUES ('tempfuel');

-- A daily trip sheet with its vehicle, route, staff names and stations.
CREATE VIEW vw_rptTripDtls AS
SELECT h.TripSheetid, h.tripDate, h.VehicleID, v.RegNo, h.RouteID, r.sroutename,
       h.odoStart, h.odoEnd, h.DriverID,
       TRIM(COALESCE(d.Other_Names, '') || ' ' || COALESCE(d.SurName, '')) AS DriverName,
       h.StaffID,
       TRIM(COALESCE(s.Other_Names, '') || ' ' || COALESCE(s.SurName, '')) AS StaffName,
       t.nLine, t.nLocid, b.slocationname, t.TimeArr, t.TimeDep
FROM TripSheetHDR h
LEFT JOIN VehicleDetails v ON v.VehicleId = h.VehicleID
LEFT JOIN Routes r ON r.nrouteid = h.RouteID
LEFT JOIN Employee d ON CAST(d.Emp_Code AS VARCHAR(20)) = h.DriverID
LEFT JOIN Employee s ON CAST(s.Emp_Code AS VARCHAR(20)) = h.StaffID
LEFT JOIN TripSheetDet t ON t.TripSheetID = h.TripSheetid
LEFT JOIN BoardLocation b ON b.nlocid = t.nLocid
WHERE h.sFlag = 'T';

-- Another trip sheet with its vehicle, driver and reason.
CREATE VIEW vw_rptOtherTripDtls AS
SELECT h.TripSheetid, h.tripDate, h.VehicleID, v.RegNo, h.odoStart, h.odoEnd, h.DriverID,
       TRIM(COALESCE(d.Other_Names, '') || ' ' || COALESCE(d.SurName, '')) AS DriverName,
       h.TripReason
FROM TripSheetHDR h
LEFT JOIN VehicleDetails v ON v.VehicleId = h.VehicleID
LEFT JOIN Employee d ON CAST(d.Emp_Code AS VARCHAR(20)) = h.DriverID
WHERE h.sFlag = 'O';
