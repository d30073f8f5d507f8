-- A new entry takes the largest number an entry holds or a row names, plus
-- one: the largest of each table naming the list is read at one end of an
-- index. A row left naming none keeps the words of what it named, and a
-- vendor's number kept so by a posted invoice is never given again: the
-- number those words spell is indexed among the invoices that keep it.
CREATE INDEX ix_purchase_gonevendor_number ON Purchase (({NUMBER OF sGoneVendor})) WHERE sGoneVendor IS NOT NULL;

-- A title's new copies are numbered on from the largest number after its code
-- that a copy holds or a loan names, by its copy or by the accession number a
-- returned loan keeps of a copy gone. Each accession number is indexed as the
-- code before its trailing digits (upper-cased, without blanks) and the number
-- those digits spell, so that a code's largest number is one end of a range.
CREATE INDEX ix_booksinfo_code_number ON BooksInfo (
    (upper(rtrim(rtrim(rtrim(naceno), '0123456789')))),
    (CASE WHEN length(substr(rtrim(naceno), length(rtrim(rtrim(naceno), '0123456789')) + 1)) BETWEEN 1 AND 18
          THEN CAST(substr(rtrim(naceno), length(rtrim(rtrim(naceno), '0123456789')) + 1) AS BIGINT) END));
CREATE INDEX ix_issuebook_code_number ON IssueBook (
    (upper(rtrim(rtrim(rtrim(naceno), '0123456789')))),
    (CASE WHEN length(substr(rtrim(naceno), length(rtrim(rtrim(naceno), '0123456789')) + 1)) BETWEEN 1 AND 18
          THEN CAST(substr(rtrim(naceno), length(rtrim(rtrim(naceno), '0123456789')) + 1) AS BIGINT) END));
CREATE INDEX ix_issuebook_gonecopy_code_number ON IssueBook (
    (upper(rtrim(rtrim(rtrim(sGoneCopy), '0123456789')))),
    (CASE WHEN length(substr(rtrim(sGoneCopy), length(rtrim(rtrim(sGoneCopy), '0123456789')) + 1)) BETWEEN 1 AND 18
          THEN CAST(substr(rtrim(sGoneCopy), length(rtrim(rtrim(sGoneCopy), '0123456789')) + 1) AS BIGINT) END))
    WHERE sGoneCopy IS NOT NULL;
