-- Kitchen stock: the kitchen's own items, its purchase invoices, its
-- consumption notes, the day's meals and the work table of its stock report.
--
-- Kitchen item codes are digit strings kept as typed ('12', '0012'); the
-- purchase and consumption sides match them by numeric value, so the
-- item table is indexed on that value too. Amounts are exact NUMERIC(12,2),
-- quantities three decimals and the landed unit cost four.

-- Service: 'S' for a service, 'G' for goods. TaxId is nTaxID of TaxGroup, 0 for none.
CREATE TABLE ShopItems (
    ItemCode VARCHAR(50) NOT NULL PRIMARY KEY,
    ItemName VARCHAR(50) NOT NULL,
    Description VARCHAR(255),
    Rate NUMERIC(12,2) NOT NULL DEFAULT 0,
    CostPrice NUMERIC(12,2) DEFAULT 0,
    OpeningStock NUMERIC(14,3) NOT NULL DEFAULT 0,
    TaxId INTEGER NOT NULL DEFAULT 0,
    GroupCode INTEGER NOT NULL DEFAULT 0,
    UnitCode INTEGER NOT NULL DEFAULT 0,
    nKGST NUMERIC(12,2) DEFAULT 0,
    nAST NUMERIC(12,2) DEFAULT 0,
    nCST NUMERIC(12,2) DEFAULT 0,
    nST NUMERIC(12,2) DEFAULT 0,
    Service CHAR(1) NOT NULL DEFAULT 'G'
);
-- One item per number: the kitchen counts stock by it.
CREATE UNIQUE INDEX ix_shopitems_number ON ShopItems (CAST(ItemCode AS INTEGER));
CREATE INDEX ix_shopitems_name ON ShopItems (ItemName);

-- The tax groups an item may take; filled by the school's administrator
-- outside the program (see README).
CREATE TABLE TaxGroup (
    nTaxID INTEGER NOT NULL PRIMARY KEY,
    nTaxPercentage NUMERIC(6,2) NOT NULL DEFAULT 0
);

-- OtherCharges is the bill's round off, taken off the grand total.
-- sPrinted: 'N' when written.
CREATE TABLE ShopPurchase (
    InvoiceNo INTEGER NOT NULL PRIMARY KEY,
    SupplierinvoiceNo VARCHAR(15) NOT NULL,
    Supplierinvoicedate DATE NOT NULL,
    VendorId INTEGER NOT NULL,
    LoadingCharges NUMERIC(12,2) NOT NULL DEFAULT 0,
    UnloadingCharges NUMERIC(12,2) NOT NULL DEFAULT 0,
    FreightCharges NUMERIC(12,2) NOT NULL DEFAULT 0,
    SalesTax NUMERIC(12,2) NOT NULL DEFAULT 0,
    Discount NUMERIC(12,2) NOT NULL DEFAULT 0,
    OtherCharges NUMERIC(12,2) NOT NULL DEFAULT 0,
    InvoiceTotal NUMERIC(12,2) NOT NULL DEFAULT 0,
    InvoiceDate DATE NOT NULL,
    sPrinted CHAR(1) NOT NULL DEFAULT 'N'
);
CREATE INDEX ix_shoppurchase_date ON ShopPurchase (InvoiceDate);

-- ItemCode is the code as it stood on the line; nItemNo its numeric value,
-- by which the kitchen's stock is counted. nUnitCost: the landed cost of one unit.
CREATE TABLE ShopPurchaseDetails (
    InvoiceNo INTEGER NOT NULL,
    ItemCode VARCHAR(50) NOT NULL,
    nItemNo INTEGER NOT NULL,
    Qty NUMERIC(14,3) NOT NULL,
    Discount NUMERIC(12,2) NOT NULL DEFAULT 0,
    PurchaseRate NUMERIC(12,2) NOT NULL,
    nUnitCost NUMERIC(14,4) NOT NULL DEFAULT 0
);
CREATE INDEX ix_shoppurchasedetails_invoice ON ShopPurchaseDetails (InvoiceNo);
CREATE INDEX ix_shoppurchasedetails_item ON ShopPurchaseDetails (nItemNo, InvoiceNo);

-- cCancelled is always 'N'. ItemCode holds the numeric value of the kitchen item's code.
CREATE TABLE Consumption (
    CNO INTEGER NOT NULL PRIMARY KEY,
    ddate DATE NOT NULL,
    cCancelled CHAR(1) NOT NULL DEFAULT 'N'
);
CREATE INDEX ix_consumption_date ON Consumption (ddate);

CREATE TABLE ConsumptionDetails (
    CNO INTEGER NOT NULL,
    ItemCode INTEGER NOT NULL,
    Qty NUMERIC(14,3) NOT NULL,
    PRIMARY KEY (CNO, ItemCode)
);
CREATE INDEX ix_consumptiondetails_item ON ConsumptionDetails (ItemCode, CNO);

-- The meals of a day, produced and eaten. nRowId only tells rows apart: two
-- rows of the same day and counts stay two rows.
CREATE TABLE KitchenProduction (
    nRowId INTEGER NOT NULL PRIMARY KEY,
    dDate TIMESTAMP,
    iBreackFast INTEGER,
    iBreackFastCon INTEGER,
    iLunch INTEGER,
    iLunchCon INTEGER,
    iDinner INTEGER,
    iDinnerCon INTEGER
);

-- The items ticked for the kitchen stock report, per running program.
CREATE TABLE shoprptitems (
    nSessionId BIGINT NOT NULL,
    ItemCode VARCHAR(50) NOT NULL,
    PRIMARY KEY (nSessionId, ItemCode)
);
INSERT INTO WorkTables (sTableName) VALUES ('shoprptitems');

-- The kitchen item window and the kitchen stock report, governed by the rights like the other kitchen items.
INSERT INTO menu (menuId, menuCaption, menuname)
    SELECT COALESCE(MAX(menuId), 0) + 1, 'Kitchen - Items', 'mnuShopItems' FROM menu;
INSERT INTO menu (menuId, menuCaption, menuname)
    SELECT COALESCE(MAX(menuId), 0) + 1, 'Kitchen - Stock Report', 'mnuShopStockReport' FROM menu;
INSERT INTO UserAccess (Type, menuId)
    SELECT 'ADMIN', menuId FROM menu WHERE menuname IN ('mnuShopItems', 'mnuShopStockReport');
