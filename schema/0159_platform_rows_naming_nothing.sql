-- The rows naming a row that no longer exists are found by a scan of every
-- reference, at each upgrade and whenever the office asks: the list they name
-- is kept beside them, and whether the office has been told of them.
ALTER TABLE SchemaOrphans ADD COLUMN sParentTable VARCHAR(60);
ALTER TABLE SchemaOrphans ADD COLUMN bTold SMALLINT NOT NULL DEFAULT 0;

-- The codes deleted since this release, whichever way: a save naming one of
-- them is told it was deleted at another workstation, and one naming a code
-- that never existed is told there is no such code.
CREATE TABLE DeletedCodes (
    sCodeTable VARCHAR(60) NOT NULL,
    sCodeKey VARCHAR(100) NOT NULL,
    PRIMARY KEY (sCodeTable, sCodeKey)
);

{NOTE DELETIONS AllergicReactions (nReactionId)};
{NOTE DELETIONS Allowances (nallowanceid)};
{NOTE DELETIONS Authors (nauthorid)};
{NOTE DELETIONS BoardLocation (nlocid)};
{NOTE DELETIONS BookCategory (ncategoryid)};
{NOTE DELETIONS Caste (Casteid)};
{NOTE DELETIONS Category (CategoryCode)};
{NOTE DELETIONS CategoryGroup (GroupCode)};
{NOTE DELETIONS Classes (nclassid)};
{NOTE DELETIONS Comments (CommentID)};
{NOTE DELETIONS consultation (nid)};
{NOTE DELETIONS contribution (ctbrnid)};
{NOTE DELETIONS Country (nCounID)};
{NOTE DELETIONS Deformity (PHId)};
{NOTE DELETIONS Discipline (DisciplineID)};
{NOTE DELETIONS DisciplineLevel (nLevelID)};
{NOTE DELETIONS Diseases (nDiseaseId)};
{NOTE DELETIONS Division (divname)};
{NOTE DELETIONS doctor (ndoctorid)};
{NOTE DELETIONS Employee (Emp_Code)};
{NOTE DELETIONS ExamTypes (nExamTypeid)};
{NOTE DELETIONS FeeTypes (nfeeid)};
{NOTE DELETIONS Groups (ngroupid)};
{NOTE DELETIONS Hobbies (id)};
{NOTE DELETIONS Hospital (nHospitalId)};
{NOTE DELETIONS InsuranceCompany (nCompanyId)};
{NOTE DELETIONS ItemDesc (particularid)};
{NOTE DELETIONS Items (Itemcode)};
{NOTE DELETIONS Languages (nLanguageId)};
{NOTE DELETIONS Levels (nLevelID)};
{NOTE DELETIONS Location (LocationCode)};
{NOTE DELETIONS Medicines (nMedId)};
{NOTE DELETIONS m_Fee_Master (nFeeId)};
{NOTE DELETIONS m_TopicDetailsHdr (nTopicID)};
{NOTE DELETIONS Profession (ProfId)};
{NOTE DELETIONS Publishers (npubid)};
{NOTE DELETIONS Pump (nPumpId)};
{NOTE DELETIONS PurchaseOrderHdr (POrderID)};
{NOTE DELETIONS Religion (Religionid)};
{NOTE DELETIONS Rooms (iRoomsId)};
{NOTE DELETIONS Routes (nrouteid)};
{NOTE DELETIONS section (tsectionid)};
{NOTE DELETIONS ShopItems (ItemCode)};
{NOTE DELETIONS SpareParts (nSpareId)};
{NOTE DELETIONS SplAttn (id)};
{NOTE DELETIONS State (nStateId)};
{NOTE DELETIONS StudCategory (Categoryid)};
{NOTE DELETIONS Subjects (nsubjectid)};
{NOTE DELETIONS Supplier (SupplierID)};
{NOTE DELETIONS symptoms (nsymid)};
{NOTE DELETIONS Terms (Termid)};
{NOTE DELETIONS Topic (ntopicid)};
{NOTE DELETIONS Unit (UnitCode)};
{NOTE DELETIONS Vaccination (nVaccId)};
{NOTE DELETIONS VehicleDetails (VehicleId)};
{NOTE DELETIONS VehicleWorks (nworkId)};
{NOTE DELETIONS Vendor (VendorID)};
{NOTE DELETIONS Workshop (nWorkshopId)};
