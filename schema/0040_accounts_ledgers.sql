-- The accounts' own tables: ledger accounts, and the vouchers posted to them.
-- Every row belongs to an accounting location (AccLocation.nLocCode).
--
-- fac_accmast: one row per ledger account. pnacccode is the account code that
-- callers keep; valiascode and vaccdesc are the alias and name given at
-- creation, vplace the place. cstatus 'E' marks an account open for postings,
-- which is how readers select the accounts they bill.
CREATE TABLE fac_accmast (
    pnacccode INTEGER NOT NULL PRIMARY KEY,
    cploccode INTEGER NOT NULL,
    valiascode VARCHAR(100) NOT NULL,
    vaccdesc VARCHAR(200) NOT NULL,
    vplace TEXT,
    naccgroup INTEGER NOT NULL,
    nacctype INTEGER NOT NULL,
    cstatus CHAR(1) NOT NULL DEFAULT 'E'
);
CREATE INDEX ix_fac_accmast_alias ON fac_accmast (cploccode, valiascode);

-- fac_postedmast: one row per posted voucher, pvtransno being the document
-- number handed back to the caller (nvoucherno written with eight digits).
CREATE TABLE fac_postedmast (
    pvtransno VARCHAR(20) NOT NULL,
    cploccode INTEGER NOT NULL,
    nvoucherno INTEGER NOT NULL,
    nvoucherkind INTEGER NOT NULL,
    nvouchertype INTEGER NOT NULL,
    dvoucherdate DATE NOT NULL,
    dduedate DATE,
    ccurrency VARCHAR(10) NOT NULL,
    npartyacc INTEGER NOT NULL,
    vnarration TEXT,
    PRIMARY KEY (cploccode, pvtransno),
    UNIQUE (cploccode, nvoucherno)
);

-- fac_posteddtl: the postings of a voucher, the party's first. namount is
-- positive for a debit and negative for a credit; the postings of one voucher
-- add up to nothing. nlineflag is the caller's line flag (1: a debit line).
CREATE TABLE fac_posteddtl (
    pvtransno VARCHAR(20) NOT NULL,
    cploccode INTEGER NOT NULL,
    nlineno INTEGER NOT NULL,
    nacccode INTEGER NOT NULL,
    namount NUMERIC(12,2) NOT NULL,
    vnarration TEXT,
    nlineflag INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (cploccode, pvtransno, nlineno)
);
CREATE INDEX ix_fac_posteddtl_account ON fac_posteddtl (cploccode, nacccode);
