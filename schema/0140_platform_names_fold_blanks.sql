-- name_key folds every run of blanks (spaces, tabs, non-breaking spaces) into
-- one blank and drops those at the end, so "Bus  Fee" and "Bus Fee" are one
-- name to every check that keeps a list's names apart. Rows stored before
-- that, which now fold alike within their list, are kept as they are and
-- listed here, one row each, so that the office can rename or merge them
-- itself: until they differ, either saved again under its name is refused
-- as the other's twin.
CREATE TABLE SchemaNameTwins (
    sTable VARCHAR(60) NOT NULL,
    sColumn VARCHAR(60) NOT NULL,
    sKey VARCHAR(100) NOT NULL,
    sName VARCHAR(200) NOT NULL,
    PRIMARY KEY (sTable, sColumn, sKey)
);

INSERT INTO SchemaNameTwins (sTable, sColumn, sKey, sName)
WITH names (sTable, sColumn, sKey, sName) AS (
    SELECT 'm_Fee_Master', 'vFeeDesc', CAST(nFeeId AS VARCHAR(100)), vFeeDesc FROM m_Fee_Master UNION ALL
    SELECT 'm_reduction_plan', 'rdp_long_text', CAST(rdp_id AS VARCHAR(100)), rdp_long_text FROM m_reduction_plan UNION ALL
    SELECT 'FeeTypes', 'sfeename', CAST(nfeeid AS VARCHAR(100)), sfeename FROM FeeTypes UNION ALL
    SELECT 'Titles', 'stitle', CAST(ntitleid AS VARCHAR(100)), stitle FROM Titles UNION ALL
    SELECT 'Authors', 'sfirstname', CAST(nauthorid AS VARCHAR(100)), sfirstname FROM Authors UNION ALL
    SELECT 'Authors', 'slastname', CAST(nauthorid AS VARCHAR(100)), slastname FROM Authors UNION ALL
    SELECT 'Publishers', 'spubname', CAST(npubid AS VARCHAR(100)), spubname FROM Publishers UNION ALL
    SELECT 'BookCategory', 'scategoryname', CAST(ncategoryid AS VARCHAR(100)), scategoryname FROM BookCategory UNION ALL
    SELECT 'Unit', 'Description', CAST(UnitCode AS VARCHAR(100)), Description FROM Unit UNION ALL
    SELECT 'Category', 'Description', CAST(CategoryCode AS VARCHAR(100)), Description FROM Category UNION ALL
    SELECT 'CategoryGroup', 'Description', CAST(GroupCode AS VARCHAR(100)), Description FROM CategoryGroup UNION ALL
    SELECT 'consultation', 'tDescription', CAST(nid AS VARCHAR(100)), tDescription FROM consultation UNION ALL
    SELECT 'symptoms', 'tDescription', CAST(nsymid AS VARCHAR(100)), tDescription FROM symptoms UNION ALL
    SELECT 'doctor', 'tName', CAST(ndoctorid AS VARCHAR(100)), tName FROM doctor UNION ALL
    SELECT 'InsuranceCompany', 'tName', CAST(nCompanyId AS VARCHAR(100)), tName FROM InsuranceCompany UNION ALL
    SELECT 'Diseases', 'tDescription', CAST(nDiseaseId AS VARCHAR(100)), tDescription FROM Diseases UNION ALL
    SELECT 'Medicines', 'tDescription', CAST(nMedId AS VARCHAR(100)), tDescription FROM Medicines UNION ALL
    SELECT 'AllergicReactions', 'tDescription', CAST(nReactionId AS VARCHAR(100)), tDescription FROM AllergicReactions UNION ALL
    SELECT 'Deformity', 'tDescription', CAST(PHId AS VARCHAR(100)), tDescription FROM Deformity UNION ALL
    SELECT 'Vaccination', 'tDescription', CAST(nVaccId AS VARCHAR(100)), tDescription FROM Vaccination UNION ALL
    SELECT 'Hospital', 'tName', CAST(nHospitalId AS VARCHAR(100)), tName FROM Hospital UNION ALL
    SELECT 'Pump', 'tName', CAST(nPumpId AS VARCHAR(100)), tName FROM Pump UNION ALL
    SELECT 'Routes', 'sroutename', CAST(nrouteid AS VARCHAR(100)), sroutename FROM Routes UNION ALL
    SELECT 'BoardLocation', 'slocationname', CAST(nlocid AS VARCHAR(100)), slocationname FROM BoardLocation UNION ALL
    SELECT 'VehicleWorks', 'tDescription', CAST(nworkId AS VARCHAR(100)), tDescription FROM VehicleWorks UNION ALL
    SELECT 'SpareParts', 'tDescription', CAST(nSpareId AS VARCHAR(100)), tDescription FROM SpareParts UNION ALL
    SELECT 'Workshop', 'tName', CAST(nWorkshopId AS VARCHAR(100)), tName FROM Workshop UNION ALL
    SELECT 'Caste', 'Castename', CAST(Casteid AS VARCHAR(100)), Castename FROM Caste UNION ALL
    SELECT 'StudCategory', 'categoryname', CAST(Categoryid AS VARCHAR(100)), categoryname FROM StudCategory UNION ALL
    SELECT 'Religion', 'Religionname', CAST(Religionid AS VARCHAR(100)), Religionname FROM Religion UNION ALL
    SELECT 'Country', 'tCounName', CAST(nCounID AS VARCHAR(100)), tCounName FROM Country UNION ALL
    SELECT 'State', 'tstateName', CAST(nStateId AS VARCHAR(100)), tstateName FROM State UNION ALL
    SELECT 'Profession', 'ProfName', CAST(ProfId AS VARCHAR(100)), ProfName FROM Profession UNION ALL
    SELECT 'Hobbies', 'Name', CAST(id AS VARCHAR(100)), Name FROM Hobbies UNION ALL
    SELECT 'Languages', 'tLanguage', CAST(nLanguageId AS VARCHAR(100)), tLanguage FROM Languages UNION ALL
    SELECT 'SplAttn', 'Name', CAST(id AS VARCHAR(100)), Name FROM SplAttn
), keyed AS (
    SELECT sTable, sColumn, sKey, sName, name_key(sName) AS sFolded FROM names WHERE sName IS NOT NULL
), twins AS (
    SELECT sTable, sColumn, sFolded FROM keyed WHERE sFolded <> '' GROUP BY sTable, sColumn, sFolded HAVING count(*) > 1
)
SELECT k.sTable, k.sColumn, k.sKey, k.sName
FROM keyed k JOIN twins t ON t.sTable = k.sTable AND t.sColumn = k.sColumn AND t.sFolded = k.sFolded;

-- A title's stored key is its name's key: worked out again by the new rule.
UPDATE Titles SET stitlekey = name_key(rtrim(ltrim(stitle)))
WHERE stitle IS NOT NULL AND (stitlekey IS NULL OR stitlekey <> name_key(rtrim(ltrim(stitle))));
