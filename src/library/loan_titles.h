#pragma once

#include <QString>

// How every reader of the loans shows a loan's book: its title, or, for a
// loan whose copy went under an earlier release (or that was kept naming no
// copy), the copy's words where the title would stand ("book copy LN5-2 - no
// longer exists"), and for a copy whose title went, the title's ("title 12 -
// no longer exists").
namespace library {

// The title shown, as an SQL expression over a loan (IssueBook, alias
// `loan`) LEFT JOINed to its copy (BooksInfo, `copy`) and the copy's title
// (Titles, `title`).
QString loanTitleSql(const QString& loan, const QString& copy, const QString& title);
// True where that title stands for a copy or title that is gone.
QString loanBookGoneSql(const QString& copy, const QString& title);

} // namespace library
