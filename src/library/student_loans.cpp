/*
 * Keeps a student from being deleted while library copies are still issued to the student or
 * missing. openLoansOf reads those loans, and refuseDeletingWithOpenLoans turns a list that is not
 * empty into an OpenLoans exception. The exception carries the list, so a caller can show it with
 * text().
 */
#include "library/student_loans.h"

#include "library/loan_titles.h"
#include "platform/db/database.h"

#include <QSqlQuery>
#include <QVariant>

namespace library {

OpenLoans::OpenLoans(const QStringList& books)
    : std::runtime_error(QStringLiteral("The student still has books of the library: %1.")
                             .arg(books.join(QStringLiteral(", ")))
                             .toStdString()),
      m_books(books)
{
}

QString OpenLoans::text() const
{
    return QStringLiteral("The student cannot be deleted while these books are out on loan or missing:\r\n%1\r\n"
                          "Return them (or settle them at the return desk) first.")
        .arg(m_books.join(QStringLiteral("\r\n")));
}

QStringList openLoansOf(db::Database& database, const QString& admissionNumber)
{
    // Leading zeros are stripped on both sides, so "00123" finds loans stored under "123". The
    // left joins keep a loan whose book or title row is gone; dropping it would let the deletion
    // through.
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT i.naceno, %1 FROM IssueBook i"
                       " LEFT JOIN BooksInfo b ON %2 LEFT JOIN Titles t ON t.ntitleid = b.ntitleid"
                       " WHERE ltrim(i.sadmnno, '0') = ltrim(?, '0') AND i.cstatus IN ('I', 'M') ORDER BY i.naceno")
            .arg(loanTitleSql(database.dialect(), QStringLiteral("i"), QStringLiteral("b"), QStringLiteral("t")),
                 loanNamesCopySql(database.dialect(), QStringLiteral("i"), QStringLiteral("b"))),
        {admissionNumber.trimmed()});
    QStringList books;
    // The outer trim leaves the bare accession number where the title comes back empty.
    while (query.next())
        books << (query.value(0).toString().trimmed() + QLatin1Char(' ') + query.value(1).toString().trimmed()).trimmed();
    return books;
}

void refuseDeletingWithOpenLoans(db::Database& database, const QString& admissionNumber)
{
    const QStringList books = openLoansOf(database, admissionNumber);
    if (!books.isEmpty())
        throw OpenLoans(books);
}

} // namespace library
