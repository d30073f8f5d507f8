-- The fee tokens as the token report reads them: one row per token, pending
-- ('N') until its receipt is billed, then 'Y'.
CREATE VIEW vw_Token AS
SELECT TokenHdr.nreceiptno, TokenHdr.dreceiptdate, TokenHdr.sadmnno, TokenHdr.namount,
       CASE WHEN BilledReceipts.nreceiptno IS NULL THEN 'N' ELSE 'Y' END AS status
FROM TokenHdr LEFT JOIN BilledReceipts ON BilledReceipts.nreceiptno = TokenHdr.nreceiptno;
