-- The stores masters: locations and rooms, units of measure, item categories
-- and their groups, items with their stock per location, suppliers, vendors
-- and the identified single items (particulars).
--
-- Column orders are part of the format: the stock windows read Location and
-- ItemDesc by position. Codes are chosen by the windows as "largest plus one";
-- the keys make a second workstation saving the same code at the same moment
-- fail instead of doubling the row. Rates, taxes, conversion factors and
-- quantities are exact decimals.

CREATE TABLE Location (
    LocationCode INTEGER NOT NULL PRIMARY KEY,
    LocationName VARCHAR(50) NOT NULL,
    ServingFlag CHAR(1) NOT NULL DEFAULT 'N',
    ServicingFlag CHAR(1) NOT NULL DEFAULT 'N',
    StockFlag CHAR(1) NOT NULL DEFAULT 'N'
);
CREATE INDEX ix_location_name ON Location (LocationName);

-- A simple unit has sUnit equal to its own formal name (Unit) and Conversion
-- 1; a compound unit is Conversion small units named by sUnit.
CREATE TABLE Unit (
    UnitCode INTEGER NOT NULL PRIMARY KEY,
    Description VARCHAR(50) NOT NULL,
    Unit VARCHAR(20) NOT NULL,
    sUnit VARCHAR(20) NOT NULL,
    Conversion NUMERIC(14,4) NOT NULL DEFAULT 1
);
CREATE INDEX ix_unit_unit ON Unit (Unit);

-- Flag 'I': services and preprocessed items; 'P': processed items.
-- nAccCode is the category's ledger account, to which purchases of its
-- items are posted.
CREATE TABLE Category (
    CategoryCode INTEGER NOT NULL PRIMARY KEY,
    Description VARCHAR(50) NOT NULL,
    Flag CHAR(1) NOT NULL DEFAULT 'I',
    nAccCode INTEGER
);

CREATE TABLE CategoryGroup (
    GroupCode INTEGER NOT NULL PRIMARY KEY,
    Description VARCHAR(50) NOT NULL,
    CategoryCode INTEGER NOT NULL
);
CREATE INDEX ix_categorygroup_category ON CategoryGroup (CategoryCode);
CREATE INDEX ix_categorygroup_description ON CategoryGroup (Description);

-- Rate is the price of one small unit of the item's unit; OpnStk the opening
-- stock, kept by the opening-stock window.
CREATE TABLE Items (
    Itemcode INTEGER NOT NULL PRIMARY KEY,
    ITEMNAME VARCHAR(100) NOT NULL,
    Rate NUMERIC(14,4) NOT NULL DEFAULT 0,
    Tax NUMERIC(12,2) NOT NULL DEFAULT 0,
    GroupCode INTEGER NOT NULL,
    UnitCode INTEGER NOT NULL,
    Cons CHAR(1) NOT NULL DEFAULT 'N',
    OpnStk NUMERIC(14,3) NOT NULL DEFAULT 0
);
CREATE INDEX ix_items_name ON Items (ITEMNAME);
CREATE INDEX ix_items_group ON Items (GroupCode);
CREATE INDEX ix_items_unit ON Items (UnitCode);

-- The quantity of an item held at a location, in the item's unit.
CREATE TABLE LocationwiseStock (
    ItemCode INTEGER NOT NULL,
    LocationCode INTEGER NOT NULL,
    Quantity NUMERIC(14,3) NOT NULL DEFAULT 0,
    PRIMARY KEY (ItemCode, LocationCode)
);
CREATE INDEX ix_locationwisestock_location ON LocationwiseStock (LocationCode);

-- Place is shown as the address, Post as the district, Dist as the state.
-- nAccCode stays null until the supplier's ledger account is made.
CREATE TABLE Supplier (
    SupplierID INTEGER NOT NULL PRIMARY KEY,
    SupplierName VARCHAR(50) NOT NULL,
    Place VARCHAR(30) NOT NULL DEFAULT '',
    Post VARCHAR(30) NOT NULL DEFAULT '',
    Dist VARCHAR(30) NOT NULL DEFAULT '',
    Phone VARCHAR(20) NOT NULL DEFAULT '',
    Email VARCHAR(20) NOT NULL DEFAULT '',
    Fax VARCHAR(20) NOT NULL DEFAULT '',
    nAccCode INTEGER
);

CREATE TABLE Vendor (
    VendorID INTEGER NOT NULL PRIMARY KEY,
    VendorName VARCHAR(50) NOT NULL,
    VendorAddress VARCHAR(100),
    EMail VARCHAR(25),
    Fax VARCHAR(25),
    Phone VARCHAR(25),
    Mobile VARCHAR(25),
    Remarks VARCHAR(50),
    nAccCode INTEGER
);
CREATE INDEX ix_vendor_name ON Vendor (VendorName);

-- One identified single item and the location where it was first
-- placed. An identification number names one item only, compared without
-- regard to case or trailing blanks.
CREATE TABLE ItemDesc (
    particularid INTEGER NOT NULL PRIMARY KEY,
    identifyname VARCHAR(50) NOT NULL,
    itemcode INTEGER NOT NULL,
    locationcode INTEGER NOT NULL
);
CREATE UNIQUE INDEX ux_itemdesc_identifyname ON ItemDesc (upper(rtrim(identifyname)));
CREATE INDEX ix_itemdesc_item ON ItemDesc (itemcode);
CREATE INDEX ix_itemdesc_location ON ItemDesc (locationcode);
