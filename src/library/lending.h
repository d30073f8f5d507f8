#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <stdexcept>

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "platform/db/row_page.h"

// Every statement of the book issue window: the lists it chooses from, the
// borrower look-up and the saving of the loans.
namespace library {

// A setting the library cannot work without is missing from SysParams.
class MissingSetting : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct IdName {
    int id = 0;
    QString name;
};

// Copy states (BooksInfo.nstatus).
inline constexpr int kCopyIssued = 0;
inline constexpr int kCopyAvailable = 1;
inline constexpr int kCopyMissing = 3;

// The copy an open loan names where it kept none in words: an upgrade gives
// it this number, which no copy holds and no title's copies begin with.
inline constexpr const char* kCopyNotKept = "UNKNOWN";

// A student holds at most this many copies on loan ('I') at a time.
inline constexpr int kMostBooksOnLoan = 5;

// The numbers of `count` new loans (IssueBook.nloanid), the largest plus one
// and on, under the lock of the loans' numbers, inside the caller's
// transaction that writes them.
QList<int> nextLoanNumbers(db::Database& database, int count);

// A save that would leave the student holding more than kMostBooksOnLoan
// copies; what() is the desk's message.
class BookLimitReached : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace BookIssue {

// Book categories by name.
QVector<IdName> LoadCategories(db::Database& database);
// Every author by first name, or, when categories are given, the authors of
// the titles in those categories, each once.
QVector<IdName> LoadAuthors(db::Database& database, const QList<int>& categoryIds);
// Row source of the status box: the copy states, "Available" first.
db::BoundQuery Statuses();

struct CopyFilter {
    QList<int> categoryIds; // empty: any category
    QList<int> authorIds;   // empty: any author
    int status = kCopyAvailable;
    QStringList chosen;     // accession numbers already chosen, never listed
};

struct CopyRow {
    QString naceno;
    QString title;
    QString category;
    QString authors; // every author of the title, joined by " & "
};

// The copies of the chosen state in the chosen categories with a chosen
// author among their title's authors, ordered by title; each copy once.
QVector<CopyRow> LoadCopyList(db::Database& database, const CopyFilter& filter);

// A page of that list: up to `limit` copies from the `offset`-th on (chosen copies
// are counted in the offset but not listed), whether more follow, and the offset of
// the next page.
using CopyPage = db::RowPage<CopyRow>;
CopyPage LoadCopyPage(db::Database& database, const CopyFilter& filter, int offset, int limit);

// The loan period in days ('libholddays'); MissingSetting when it is not set.
int LoanDays(db::Database& database);

struct Member {
    bool found = false;
    QString sadmnno; // the student's stored number
    QString active;
    QString firstName;
    QString className;
    QString division;
    QString group;
};

// The student with the typed number (by value) who has a class row in the year.
Member FindMember(db::Database& database, const QString& typed, int yearId);

// Row source of the class box (its divisions: academic::classDivisionNamesQuery).
db::BoundQuery Classes();

struct NameMatch {
    QString sadmnno;
    QString name; // first name, a blank and the last name when there is one
    QString firstName = {};
};
// Active students of the class and division in the year whose first name
// begins with `start` (compared literally, without regard to case).
QVector<NameMatch> FindByName(db::Database& database, const QString& start, const QString& className,
                              const QString& division, int yearId);

struct LendResult {
    QStringList lent;
    QStringList leftOut; // no longer available when the loans were written
};

// Lends the copies to the student in one transaction. A copy is taken only
// while it is still available, so one lent meanwhile elsewhere is left out.
// The student's loans are counted under a lock on the student, with the new
// ones, so two desks lending at once cannot pass the limit between them:
// BookLimitReached, with nothing lent, when they would. The student and the
// copies are still those the window showed, by the student's first name
// (`shownFirstName`) and each copy's title (`shownTitles`, in the order of the
// copies): a number given meanwhile to another pupil or copy refuses the save
// (db::CodeRefusal), nothing lent.
LendResult SaveRec(db::Database& database, const QString& sadmnno, const QDate& issueDate, const QDate& dueDate,
                   const QStringList& acenos, const QString& shownFirstName = QString(),
                   const QStringList& shownTitles = QStringList());

} // namespace BookIssue
} // namespace library
