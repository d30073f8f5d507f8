#pragma once

#include <QString>

namespace db {
class SqlDialect;
}

// How every reader of the loans finds and shows a loan's book. A loan names
// its copy by the copy's number, read as every stored key is read
// (platform/db/stored_keys.h): trailing blanks and case do not count ('rln7'
// and 'RLN8  ' name copies RLN7 and RLN8), and an empty or blank number names
// none. The book is its title, or, for a loan whose copy went under an
// earlier release (or that was kept naming no copy), the copy's words where
// the title would stand ("book copy LN5-2 - no longer exists"), and for a
// copy whose title went, the title's ("title 12 - no longer exists").
namespace library {

// The condition that a loan (IssueBook, alias `loan`) names the copy
// (BooksInfo, alias `copy`): the join from loans to their copies, a search of
// the copies' key index, and from a copy to its loans, of the loans'.
QString loanNamesCopySql(const db::SqlDialect& dialect, const QString& loan, const QString& copy);
// The copy a loan names through `column`, as the copies' key index holds it
// (BooksInfo's naceno read so is that index's key): equal to copyKey of the
// number a loan stores for the copy it names.
QString copyKeySql(const db::SqlDialect& dialect, const QString& column);
QString copyKey(const QString& naceno);

// The code before the trailing digits of a stored accession number
// (`stored`, an SQL expression), upper-cased and without blanks, as the
// indexes of copies and loans on their accession numbers hold it: every
// form of one copy's number lies in one range of them.
QString codeBeforeNumberSql(const QString& stored);

// The copy's number a loan (IssueBook, alias `loan`) shows: the one it
// names, or, where it names none, the one it kept in words (UNKNOWN where it
// kept none).
QString loanCopyNumberSql(const db::SqlDialect& dialect, const QString& loan);

// The words in a title's place for a loan that never named a copy that
// stood (its copy shown as UNKNOWN).
inline constexpr const char* kLoanNamesNoCopy = "the loan names no book copy";

// The title shown, as an SQL expression over a loan (IssueBook, alias
// `loan`) LEFT JOINed by loanNamesCopySql to its copy (BooksInfo, `copy`)
// and the copy's title (Titles, `title`).
QString loanTitleSql(const db::SqlDialect& dialect, const QString& loan, const QString& copy, const QString& title);
// True where that title stands for a copy or title that is gone.
QString loanBookGoneSql(const QString& copy, const QString& title);

} // namespace library
