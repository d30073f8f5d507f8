-- Rows that name a fee type (or another parent row) which no longer exists.
-- A reference declared on tables already holding rows keeps such rows and
-- lists them here, one row per missing key, so the office can mend them.
CREATE TABLE SchemaOrphans (
    sTable VARCHAR(60) NOT NULL,
    sColumn VARCHAR(60) NOT NULL,
    sMissingKey VARCHAR(100) NOT NULL,
    nRows INTEGER NOT NULL,
    PRIMARY KEY (sTable, sColumn, sMissingKey)
);

-- A class's fee and a fee's ledger account name a fee type: a fee type still
-- named there is not deleted.
{REFERENCE Fee_Class_Link (nfkFeeTypeID) TO m_Fee_Master (nFeeId)};
{REFERENCE FeeAccounts (nFeeID) TO m_Fee_Master (nFeeId)};
