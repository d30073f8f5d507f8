/*
 * Holds the SQL and the small rules behind two desk windows. The lookups return plain values whose
 * found flag stays false when nothing matches, so a caller tests that flag before using the rest.
 * FindStudent turns a typed number into the stored one, which the loan queries then compare
 * exactly. CheckIn alone writes, and does so inside one transaction.
 */
#include "library/older_desks.h"

#include "library/loan_titles.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QSqlQuery>
#include <QVariant>

namespace library::OlderDesks {

namespace {

// Takes only ASCII 0 to 9. Empty text is refused, so a blank number is never compared by value.
bool allDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString withoutLeadingZeros(const QString& digits)
{
    qsizetype start = 0;
    // The size test ends the loop on text made only of zeros: "00012" gives "12", but "000" gives
    // an empty string.
    while (start < digits.size() && digits.at(start) == u'0')
        ++start;
    return digits.mid(start);
}

} // namespace

Student FindStudent(db::Database& database, const QString& typed)
{
    Student student;
    // A blank would strip to nothing in the query and could equal a stored number made only of
    // zeros.
    if (typed.trimmed().isEmpty())
        return student;
    // Stored "0012" and "12" both answer a typed "12"; the ordering makes the choice between them
    // repeatable.
    QSqlQuery query = database.exec(QStringLiteral("SELECT sadmnno, rtrim(sfirstname), rtrim(slastname) FROM Students"
                                                   " WHERE ltrim(sadmnno, '0') = ltrim(?, '0') ORDER BY sadmnno"),
                                    {typed.trimmed()});
    if (!query.next())
        return student;
    student.found = true;
    student.sadmnno = query.value(0).toString();
    student.firstName = query.value(1).toString().trimmed();
    student.name = student.firstName;
    if (!query.value(2).isNull())
        student.name += QLatin1Char(' ') + query.value(2).toString().trimmed();
    return student;
}

// Compares the number exactly, so pass the stored one from FindStudent, not the typed text.
int LoansOut(db::Database& database, const QString& sadmnno)
{
    return database.scalar(QStringLiteral("SELECT COUNT(*) FROM IssueBook WHERE sadmnno = ? AND cstatus = 'I'"), {sadmnno})
        .toInt();
}

bool SameAccessionNumber(const QString& typed, const QString& stored)
{
    const QString a = typed.trimmed();
    const QString b = stored.trimmed();
    if (a == b)
        return true;
    return allDigits(a) && allDigits(b) && withoutLeadingZeros(a) == withoutLeadingZeros(b);
}

Copy FindAvailableCopy(db::Database& database, const QString& typed)
{
    Copy copy;
    const QString number = typed.trimmed();
    if (number.isEmpty())
        return copy;
    // A number of digits only also finds the stored numbers of the same value;
    // ltrim of a stored number holding any other character never equals it.
    const QString byValue = allDigits(number) ? withoutLeadingZeros(number) : QStringLiteral("\x01");
    // The inner join leaves out a copy that has no title row.
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT b.naceno, t.stitle FROM BooksInfo b INNER JOIN Titles t ON b.ntitleid = t.ntitleid"
                       " WHERE b.nstatus = 1 AND (trim(b.naceno) = ? OR ltrim(trim(b.naceno), '0') = ?)"
                       " ORDER BY b.naceno"),
        {number, byValue});
    while (query.next()) {
        const QString stored = query.value(0).toString();
        // The SQL can match more than the rule allows: a typed "0" strips to an empty string,
        // which a blank stored number also equals, and allDigits rejects that one here.
        if (!SameAccessionNumber(number, stored))
            continue;
        copy.found = true;
        copy.naceno = stored;
        copy.title = query.value(1).toString().trimmed();
        break;
    }
    return copy;
}

QVector<IssuedLoan> IssuedLoans(db::Database& database, const QString& sadmnno)
{
    // The left joins keep a loan in the list when its copy or title row is gone.
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT i.naceno, %1, i.dissuedate, i.dtoreturn, i.nloanid FROM IssueBook i"
                       " LEFT JOIN BooksInfo b ON %2 LEFT JOIN Titles t ON b.ntitleid = t.ntitleid"
                       " WHERE i.sadmnno = ? AND i.cstatus = 'I' ORDER BY i.naceno, i.nloanid")
            .arg(loanTitleSql(database.dialect(), QStringLiteral("i"), QStringLiteral("b"), QStringLiteral("t")),
                 loanNamesCopySql(database.dialect(), QStringLiteral("i"), QStringLiteral("b"))),
        {sadmnno});
    // The loan's number is selected last but comes first in IssuedLoan, hence the index order
    // below.
    QVector<IssuedLoan> loans;
    while (query.next())
        loans.append({query.value(4).toInt(), query.value(0).toString(), query.value(1).toString().trimmed(),
                      db::toDate(query.value(2)), db::toDate(query.value(3))});
    return loans;
}

// Three days late at 0.50 is 1.50 here, whereas BookReturn::CalculateFine would round that to 2.
// An invalid date gives no fine.
platform::Money Fine(const QDate& due, const QDate& returned, platform::Money rate)
{
    if (!due.isValid() || !returned.isValid() || returned <= due)
        return {};
    return rate.times(due.daysTo(returned));
}

int CheckIn(db::Database& database, const QVector<BookReturn::ReturnRow>& rows, const QDate& returned)
{
    return db::runInTransaction(database, [&] {
        int count = 0;
        for (const BookReturn::ReturnRow& row : rows) {
            // The copy number must be passed exactly as the loan stores it. A row listed twice
            // matches only once, since the first pass has already set 'R'.
            const int changed = database.execAffected(
                QStringLiteral("UPDATE IssueBook SET dreturndate = ?, nfineamt = ?, cstatus = 'R'"
                               " WHERE nloanid = ? AND naceno = ? AND cstatus = 'I'"),
                {returned, row.fine.toSqlValue(), row.loan, row.naceno});
            // Without this skip, a copy lent out again meanwhile would be marked available.
            if (changed == 0)
                continue;
            database.exec(QStringLiteral("UPDATE BooksInfo SET nstatus = 1 WHERE %1 = ?")
                              .arg(copyKeySql(database.dialect(), QStringLiteral("naceno"))),
                          {copyKey(row.naceno)});
            count += changed;
        }
        if (count > 0) {
            database.announceChange(QStringLiteral("IssueBook"));
            database.announceChange(QStringLiteral("BooksInfo"));
        }
        return count;
    });
}

} // namespace library::OlderDesks
