-- SQLite's triggers that keep the references declared so far are written
-- again so that their refusals name the reference, as PostgreSQL's do: the
-- program then tells the user, on either database, which list the row names
-- or which rows still name the one being deleted.
{RENEW REFERENCE Fee_Class_Link (nfkFeeTypeID) TO m_Fee_Master (nFeeId)};
{RENEW REFERENCE FeeAccounts (nFeeID) TO m_Fee_Master (nFeeId)};
{RENEW REFERENCE Titles (ncategoryid) TO BookCategory (ncategoryid)};
{RENEW REFERENCE Titles (npubid) TO Publishers (npubid)};
{RENEW REFERENCE TitleAuthor (nauthorid) TO Authors (nauthorid)};
{RENEW REFERENCE ClassFees (nfeeid) TO FeeTypes (nfeeid)};
{RENEW REFERENCE TokenDet (nfeeid) TO FeeTypes (nfeeid)};
{RENEW REFERENCE FeeDisc (nfeeid) TO FeeTypes (nfeeid)};
{RENEW REFERENCE FeeReceiptDet (nfeeid) TO FeeTypes (nfeeid)};
