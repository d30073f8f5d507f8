-- School-wide settings. Every key the program reads exists from the start.
CREATE TABLE SysParams (
    SysKey VARCHAR(30) NOT NULL PRIMARY KEY,
    SysValue VARCHAR(100)
);
INSERT INTO SysParams (SysKey, SysValue) VALUES ('AutoAdmnno', '1');
INSERT INTO SysParams (SysKey, SysValue) VALUES ('sun', '1');
INSERT INTO SysParams (SysKey, SysValue) VALUES ('sat', '0');
INSERT INTO SysParams (SysKey, SysValue) VALUES ('libholddays', '14');
INSERT INTO SysParams (SysKey, SysValue) VALUES ('libfineamt', '1.00');
INSERT INTO SysParams (SysKey, SysValue) VALUES ('break1', '0');
INSERT INTO SysParams (SysKey, SysValue) VALUES ('break2', '0');
INSERT INTO SysParams (SysKey, SysValue) VALUES ('break3', '0');
