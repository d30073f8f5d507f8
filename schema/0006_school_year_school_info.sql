-- The school's own record: name, address, contacts, the school day's timings
-- ('HH:mm:ss'), the emblem picture and the heads of the school. The program
-- expects one row; readers take the first.
CREATE TABLE SchoolInfo (
    schoolid INTEGER NOT NULL PRIMARY KEY,
    sname VARCHAR(100) NOT NULL,
    spostoffice VARCHAR(100),
    scity VARCHAR(100),
    sstate VARCHAR(100),
    spin VARCHAR(10),
    sedudistrict VARCHAR(100),
    phone1 VARCHAR(20),
    phone2 VARCHAR(20),
    fax TEXT,
    email TEXT,
    timingT VARCHAR(20),
    timingF VARCHAR(20),
    bemblem {BLOB},
    prnc_name VARCHAR(100),
    prnc_adr VARCHAR(250),
    prnc_phone TEXT,
    prnc_email TEXT,
    vprnc_name TEXT,
    vprnc_adr TEXT,
    vprnc_phone VARCHAR(20),
    vprnc_email VARCHAR(50),
    HOPName VARCHAR(100),
    HOSName VARCHAR(100),
    HODName VARCHAR(100)
);
