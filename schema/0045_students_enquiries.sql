-- Admission enquiries and the history of their statuses. Status rows are kept
-- when their enquiry is deleted, which is why a new enquiry is numbered above
-- the numbers of both tables.
CREATE TABLE EnquiryInfo (
    nEnquiryId INTEGER NOT NULL PRIMARY KEY,
    denquirydate DATE,
    venpersonname VARCHAR(50),
    venpersonaddress VARCHAR(250),
    venphoneres VARCHAR(30),
    venphoneoff VARCHAR(30),
    venphonemobile VARCHAR(30),
    venemail VARCHAR(30),
    vstudname VARCHAR(50),
    vstudage VARCHAR(4),
    vstudcurrschool VARCHAR(75),
    vstudclass VARCHAR(15),
    vcallrelstud VARCHAR(30),
    vparentname VARCHAR(50),
    vparentaddress VARCHAR(250),
    vparentphoneres VARCHAR(30),
    vparentphoneoff VARCHAR(30),
    vparentphonemobile VARCHAR(30),
    vparentemail VARCHAR(30),
    getschoolinfo VARCHAR(150),
    vfollowupname VARCHAR(50),
    dfollowupdate DATE,
    cActive CHAR(1) NOT NULL DEFAULT 'Y'
);
CREATE INDEX ix_enquiryinfo_date ON EnquiryInfo (denquirydate);

-- One status per enquiry, text and date: the unique key turns a second
-- workstation's identical save into a refusal instead of a second row (and,
-- for a conversion, a second student).
CREATE TABLE EnquiryAdmStatus (
    nSno INTEGER NOT NULL,
    vAdmnNo VARCHAR(20),
    nEnquiryId INTEGER NOT NULL,
    vEnquiryStatus VARCHAR(30) NOT NULL,
    dStatusDate DATE NOT NULL,
    PRIMARY KEY (nEnquiryId, nSno),
    UNIQUE (nEnquiryId, vEnquiryStatus, dStatusDate)
);
CREATE INDEX ix_enquiryadmstatus_status ON EnquiryAdmStatus (vEnquiryStatus, dStatusDate);

-- A conversion's admission number follows the student when the number is
-- changed, and is emptied (the history stays) when the student is deleted.
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('EnquiryAdmStatus', 'vAdmnNo', 0);
