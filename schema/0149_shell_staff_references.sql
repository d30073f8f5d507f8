-- The rows already naming a member of staff who is no longer on the staff
-- list (Employee), listed in SchemaOrphans and kept: the program keeps these
-- references itself. Most tables name a member by the code written as text
-- digits, which is compared with the code in that form; the sick bay's
-- escorts by the number.
INSERT INTO SchemaOrphans (sTable, sColumn, sMissingKey, nRows)
SELECT 'ClassTeacher', 'tempID', r.tempID, count(*) FROM ClassTeacher r
WHERE r.tempID <> '' AND NOT EXISTS (SELECT 1 FROM Employee e WHERE CAST(e.Emp_Code AS VARCHAR(20)) = r.tempID)
GROUP BY r.tempID;
INSERT INTO SchemaOrphans (sTable, sColumn, sMissingKey, nRows)
SELECT 'TeacherSubjects', 'tempid', r.tempid, count(*) FROM TeacherSubjects r
WHERE r.tempid <> '' AND NOT EXISTS (SELECT 1 FROM Employee e WHERE CAST(e.Emp_Code AS VARCHAR(20)) = r.tempid)
GROUP BY r.tempid;
INSERT INTO SchemaOrphans (sTable, sColumn, sMissingKey, nRows)
SELECT 'DirectorOfStudies', 'tEmpID', r.tEmpID, count(*) FROM DirectorOfStudies r
WHERE r.tEmpID <> '' AND NOT EXISTS (SELECT 1 FROM Employee e WHERE CAST(e.Emp_Code AS VARCHAR(20)) = r.tEmpID)
GROUP BY r.tEmpID;
INSERT INTO SchemaOrphans (sTable, sColumn, sMissingKey, nRows)
SELECT 'TeacherGroup', 'tEmpID', r.tEmpID, count(*) FROM TeacherGroup r
WHERE r.tEmpID <> '' AND NOT EXISTS (SELECT 1 FROM Employee e WHERE CAST(e.Emp_Code AS VARCHAR(20)) = r.tEmpID)
GROUP BY r.tEmpID;
INSERT INTO SchemaOrphans (sTable, sColumn, sMissingKey, nRows)
SELECT 'TimeTableDet', 'tempid', r.tempid, count(*) FROM TimeTableDet r
WHERE r.tempid <> '' AND NOT EXISTS (SELECT 1 FROM Employee e WHERE CAST(e.Emp_Code AS VARCHAR(20)) = r.tempid)
GROUP BY r.tempid;
INSERT INTO SchemaOrphans (sTable, sColumn, sMissingKey, nRows)
SELECT 'StockIssueHDR', 'tEmpID', r.tEmpID, count(*) FROM StockIssueHDR r
WHERE r.tEmpID <> '' AND NOT EXISTS (SELECT 1 FROM Employee e WHERE CAST(e.Emp_Code AS VARCHAR(20)) = r.tEmpID)
GROUP BY r.tEmpID;
INSERT INTO SchemaOrphans (sTable, sColumn, sMissingKey, nRows)
SELECT 'VehicleMaintenance', 'tempid', r.tempid, count(*) FROM VehicleMaintenance r
WHERE r.tempid <> '' AND NOT EXISTS (SELECT 1 FROM Employee e WHERE CAST(e.Emp_Code AS VARCHAR(20)) = r.tempid)
GROUP BY r.tempid;
INSERT INTO SchemaOrphans (sTable, sColumn, sMissingKey, nRows)
SELECT 'VehicleDriver', 'tEmpID', r.tEmpID, count(*) FROM VehicleDriver r
WHERE r.tEmpID <> '' AND NOT EXISTS (SELECT 1 FROM Employee e WHERE CAST(e.Emp_Code AS VARCHAR(20)) = r.tEmpID)
GROUP BY r.tEmpID;
INSERT INTO SchemaOrphans (sTable, sColumn, sMissingKey, nRows)
SELECT 'TripSheetHDR', 'DriverID', r.DriverID, count(*) FROM TripSheetHDR r
WHERE r.DriverID <> '' AND NOT EXISTS (SELECT 1 FROM Employee e WHERE CAST(e.Emp_Code AS VARCHAR(20)) = r.DriverID)
GROUP BY r.DriverID;
INSERT INTO SchemaOrphans (sTable, sColumn, sMissingKey, nRows)
SELECT 'TripSheetHDR', 'StaffID', r.StaffID, count(*) FROM TripSheetHDR r
WHERE r.StaffID <> '' AND NOT EXISTS (SELECT 1 FROM Employee e WHERE CAST(e.Emp_Code AS VARCHAR(20)) = r.StaffID)
GROUP BY r.StaffID;
{ORPHANS studstaff (tempid) TO Employee (Emp_Code)};
