-- The school's sections (departments); the purchase orders of the stores name them.
CREATE TABLE section (
    tsectionid INTEGER NOT NULL PRIMARY KEY,
    tsectionname VARCHAR(100) NOT NULL
);
