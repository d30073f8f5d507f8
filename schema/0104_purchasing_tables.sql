-- Purchasing: purchase orders to vendors and the purchase invoices with which
-- the stores receive goods, either directly or from an open order.
--
-- Numbers are "largest plus one", drawn under a lock inside the save's
-- transaction; the keys refuse a doubled row. Amounts are exact NUMERIC(12,2),
-- quantities three decimals and the landed unit cost four.

-- cSupplied: 'N' while no invoice was made from the order, 'Y' once one was.
CREATE TABLE PurchaseOrderHdr (
    POrderID INTEGER NOT NULL PRIMARY KEY,
    POrderDate DATE NOT NULL,
    VendorId INTEGER NOT NULL,
    grdTotal NUMERIC(12,2) NOT NULL DEFAULT 0,
    cSupplied CHAR(1) NOT NULL DEFAULT 'N'
);
CREATE INDEX ix_purchaseorderhdr_date ON PurchaseOrderHdr (POrderDate);
CREATE INDEX ix_purchaseorderhdr_vendor ON PurchaseOrderHdr (VendorId);

-- DeptID is the section (department) the item is ordered for; Accno an
-- account number given with the line, 0 when none.
CREATE TABLE PurchaseOrderDet (
    POrderID INTEGER NOT NULL,
    ItemCode INTEGER NOT NULL,
    Qty NUMERIC(14,3) NOT NULL,
    PurchaseRate NUMERIC(12,2) NOT NULL,
    Accno INTEGER NOT NULL DEFAULT 0,
    DeptID INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (POrderID, ItemCode)
);
CREATE INDEX ix_purchaseorderdet_item ON PurchaseOrderDet (ItemCode);

-- Status 'Y' when written; 'A' marks an invoice taken into the accounts, which
-- may no longer be changed or deleted. POrderID 0: a direct invoice.
-- sVoucherNo is the document number of the voucher posted for the invoice,
-- so that a re-saved invoice replaces its voucher instead of adding one.
CREATE TABLE Purchase (
    InvoiceNo INTEGER NOT NULL PRIMARY KEY,
    SupplierInvoiceNo VARCHAR(15) NOT NULL,
    SupplierInvoiceDate DATE NOT NULL,
    VendorID INTEGER NOT NULL,
    SurCharges NUMERIC(12,2) NOT NULL DEFAULT 0,
    TurnoverTax NUMERIC(12,2) NOT NULL DEFAULT 0,
    ResaleTax NUMERIC(12,2) NOT NULL DEFAULT 0,
    VAT NUMERIC(12,2) NOT NULL DEFAULT 0,
    SalesTax NUMERIC(12,2) NOT NULL DEFAULT 0,
    ExciseDuty NUMERIC(12,2) NOT NULL DEFAULT 0,
    Discount NUMERIC(12,2) NOT NULL DEFAULT 0,
    OtherCharges NUMERIC(12,2) NOT NULL DEFAULT 0,
    InvoiceTotal NUMERIC(12,2) NOT NULL DEFAULT 0,
    InvoiceDate DATE NOT NULL,
    Printed CHAR(1) NOT NULL DEFAULT 'N',
    POrderID INTEGER NOT NULL DEFAULT 0,
    Status CHAR(1) NOT NULL DEFAULT 'Y',
    sVoucherNo VARCHAR(20)
);
CREATE INDEX ix_purchase_date ON Purchase (InvoiceDate);
CREATE INDEX ix_purchase_order ON Purchase (POrderID);

-- nLandedCost: the line's unit rate raised by its share of the invoice's
-- charges; cFormId: the line's sales-tax form (kept empty by the window).
CREATE TABLE PurchaseDetails (
    InvoiceNo INTEGER NOT NULL,
    ItemCode INTEGER NOT NULL,
    Qty NUMERIC(14,3) NOT NULL,
    SalesTax NUMERIC(12,2) NOT NULL DEFAULT 0,
    ExciseDutyItem NUMERIC(12,2) NOT NULL DEFAULT 0,
    Discount NUMERIC(12,2) NOT NULL DEFAULT 0,
    PurchaseRate NUMERIC(12,2) NOT NULL,
    nLandedCost NUMERIC(14,4) NOT NULL DEFAULT 0,
    cFormId VARCHAR(10) NOT NULL DEFAULT '',
    PRIMARY KEY (InvoiceNo, ItemCode)
);
CREATE INDEX ix_purchasedetails_item ON PurchaseDetails (ItemCode);
