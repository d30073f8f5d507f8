-- Whether a group of rows naming a missing entry was found when the database
-- was brought up to date: those rows were left by an earlier release, which
-- deleted entries that rows still named, so the entry existed once. A group
-- found by a later scan, whose entry no deletion noted, names an entry that
-- never existed. The groups listed so far were all found at an upgrade.
ALTER TABLE SchemaOrphans ADD COLUMN bEarlier SMALLINT NOT NULL DEFAULT 1;

-- The name a code had when the program deleted it, so that a save still
-- naming it is told which entry went ("The subject "GREEK" was deleted at
-- another workstation"), not only its key.
ALTER TABLE DeletedCodes ADD COLUMN sCodeName VARCHAR(200);
-- Each list named by its entries' names notes them with its deletions.
{NOTE DELETIONS AllergicReactions (nReactionId, tDescription)};
{NOTE DELETIONS Allowances (nallowanceid, nallowance)};
{NOTE DELETIONS Authors (nauthorid, sfirstname)};
{NOTE DELETIONS BoardLocation (nlocid, slocationname)};
{NOTE DELETIONS BookCategory (ncategoryid, scategoryname)};
{NOTE DELETIONS Caste (Casteid, Castename)};
{NOTE DELETIONS Category (CategoryCode, Description)};
{NOTE DELETIONS CategoryGroup (GroupCode, Description)};
{NOTE DELETIONS Classes (nclassid, sclassname)};
{NOTE DELETIONS Comments (CommentID, vComments)};
{NOTE DELETIONS consultation (nid, tDescription)};
{NOTE DELETIONS contribution (ctbrnid, ctbrnname)};
{NOTE DELETIONS Country (nCounID, tCounName)};
{NOTE DELETIONS Deformity (PHId, tDescription)};
{NOTE DELETIONS Discipline (DisciplineID, Discipline)};
{NOTE DELETIONS DisciplineLevel (nLevelID, vLevel)};
{NOTE DELETIONS Diseases (nDiseaseId, tDescription)};
{NOTE DELETIONS doctor (ndoctorid, tName)};
{NOTE DELETIONS Employee (Emp_Code, Short_Name)};
{NOTE DELETIONS ExamTypes (nExamTypeid, sExamTypeName)};
{NOTE DELETIONS FeeTypes (nfeeid, sfeename)};
{NOTE DELETIONS Groups (ngroupid, sgroupname)};
{NOTE DELETIONS Hobbies (id, Name)};
{NOTE DELETIONS Hospital (nHospitalId, tName)};
{NOTE DELETIONS InsuranceCompany (nCompanyId, tName)};
{NOTE DELETIONS ItemDesc (particularid, identifyname)};
{NOTE DELETIONS Items (Itemcode, ITEMNAME)};
{NOTE DELETIONS Languages (nLanguageId, tLanguage)};
{NOTE DELETIONS Levels (nLevelID, vLevelName)};
{NOTE DELETIONS Location (LocationCode, LocationName)};
{NOTE DELETIONS m_Fee_Master (nFeeId, vFeeDesc)};
{NOTE DELETIONS Medicines (nMedId, tDescription)};
{NOTE DELETIONS Profession (ProfId, ProfName)};
{NOTE DELETIONS Publishers (npubid, spubname)};
{NOTE DELETIONS Pump (nPumpId, tName)};
{NOTE DELETIONS RecpMstr (SubTopicID, SubTopicName)};
{NOTE DELETIONS Religion (Religionid, Religionname)};
{NOTE DELETIONS Rooms (iRoomsId, vRoomsDesc)};
{NOTE DELETIONS Routes (nrouteid, sroutename)};
{NOTE DELETIONS section (tsectionid, tsectionname)};
{NOTE DELETIONS ShopItems (ItemCode, ItemName)};
{NOTE DELETIONS SpareParts (nSpareId, tDescription)};
{NOTE DELETIONS SplAttn (id, Name)};
{NOTE DELETIONS State (nStateId, tstateName)};
{NOTE DELETIONS StudCategory (Categoryid, categoryname)};
{NOTE DELETIONS Subjects (nsubjectid, ssubjectname)};
{NOTE DELETIONS Supplier (SupplierID, SupplierName)};
{NOTE DELETIONS symptoms (nsymid, tDescription)};
{NOTE DELETIONS Terms (Termid, Term)};
{NOTE DELETIONS Topic (ntopicid, ttopicname)};
{NOTE DELETIONS Unit (UnitCode, Description)};
{NOTE DELETIONS Vaccination (nVaccId, tDescription)};
{NOTE DELETIONS VehicleDetails (VehicleId, RegNo)};
{NOTE DELETIONS VehicleWorks (nworkId, tDescription)};
{NOTE DELETIONS Vendor (VendorID, VendorName)};
{NOTE DELETIONS Workshop (nWorkshopId, tName)};
