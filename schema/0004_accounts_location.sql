-- The accounting location of this school, handed to every ledger and voucher call.
CREATE TABLE AccLocation (
    nLocCode INTEGER NOT NULL PRIMARY KEY
);
INSERT INTO AccLocation (nLocCode) VALUES (1);
