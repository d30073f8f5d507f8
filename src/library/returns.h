#pragma once

#include "platform/db/database_fwd.h"
#include "platform/db/row_page.h"
#include "platform/money.h"

#include <QDate>
#include <QString>
#include <QVector>

// Every statement of the return desk: the loans out or missing, the fine, the
// check-in and the marking of missing books.
namespace library::BookReturn {

struct Loan {
    QString naceno;
    QString title;
    QString sadmnno;
    QString name;
    QDate issued;
    QDate due;
    // The title stands for a copy or title gone (loanTitleSql): its words
    // are shown whole.
    bool bookGone = false;
    // The loan's own number (IssueBook.nloanid): what the desk acts on.
    int loan = 0;
};

// The columns the desk's search boxes search.
enum class SearchColumn { AceNo = 0, Title = 1, AdmnNo = 2, FirstName = 3 };

// The loans of a view: `copyStatus` 0 lists the issued loans ('I', copy 0),
// 3 the missing ones ('M', copy 3); by due date. A loan of a copy deleted
// under an earlier release is in its view too, its title "book copy TFA7 - no
// longer exists" (or a title gone, "title 12 - no longer exists"). `range`
// reads a page of them.
using LoanPage = db::RowPage<Loan>;
LoanPage LoadLoanPage(db::Database& database, int copyStatus, const db::RowRange& range);
QVector<Loan> LoadflxDisplay(db::Database& database, int copyStatus);

// The loans of the view whose column begins with `text` (literally, without
// regard to case) first, then the others, each part ordered by that column.
LoanPage SearchLoanPage(db::Database& database, SearchColumn column, const QString& text, int copyStatus,
                        const db::RowRange& range);
QVector<Loan> SearchItem(db::Database& database, SearchColumn column, const QString& text, int copyStatus);

// The fine per day late: the leading number of 'libfineamt' ("3abc" is 3, a
// text without one is 0). MissingSetting when the key is not set.
platform::Money FineRate(db::Database& database);

// Whole calendar days from the due date to the check-in date, times the rate,
// rounded to a whole amount with halves to the even one; 0 when not late.
platform::Money CalculateFine(const QDate& due, const QDate& checkIn, platform::Money rate);

// One loan to check in or mark missing, at either return desk: the loan's
// number, the copy as the loan stored it when the desk listed it, the student
// who has it (as the loan stores the admission number) and the fine. The
// loan is changed only while it still names that copy: one given another copy
// meanwhile at another workstation is not the loan the office pointed at.
struct ReturnRow {
    int loan = 0;
    QString naceno;
    QString sadmnno;
    platform::Money fine;
};

// The copy a row's loan names: its number without the trailing blanks, which
// never counted (an earlier release stored 'RLN9 ' for copy RLN9).
QString copyNamedBy(const ReturnRow& row);

// Checks the rows in, all in one transaction: each row's own loan, 'I' or
// 'M', becomes 'R' with the return date and the row's fine, and only then its
// copy available again. A loan listed twice, or closed elsewhere, is returned
// once. The number of loans returned; `returned`, when given, gets the rows
// returned here.
int SaveCheckIn(db::Database& database, const QVector<ReturnRow>& rows, const QDate& checkIn,
                QVector<ReturnRow>* returned = nullptr);

// Marks the rows missing in one transaction: a loan 'I' becomes 'M' and only
// then its copy missing. The number of loans marked; `marked`, when given,
// gets the rows marked here. A list holding an open loan of a copy that no
// longer exists is refused whole, in words (DbError).
int SaveMissed(db::Database& database, const QVector<ReturnRow>& rows, QVector<ReturnRow>* marked = nullptr);

// The loans of `listed` that are not among those `changed` (each once, by
// its number): at a check-in or marking, those no longer open as the desk
// listed them.
QVector<ReturnRow> rowsNotChanged(const QVector<ReturnRow>& listed, const QVector<ReturnRow>& changed);

// The selection of the issued (0) or missing (3) books' report.
QString statusReportSelection(int copyStatus);

// The report of the fines the desks charged (Reports\rptLoanFines.rpt),
// printed from the return desk, takes its rows from here: each loan
// returned with a fine, by return date, its book shown as the desks show it
// (a copy gone, and a loan kept naming no copy, by the copy's words).
void registerFinesReport();

} // namespace library::BookReturn
