#include "library/returns.h"

#include "library/lending.h"
#include "library/loan_titles.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/stored_keys.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/sql_dialect.h"
#include "platform/db/transaction.h"
#include "platform/report/report_data.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QVariantList>
#include <functional>

namespace library::BookReturn {

namespace {

// A loan's title as the desk shows and searches it (loanTitleSql).
QString titleShown(const db::SqlDialect& dialect)
{
    return loanTitleSql(dialect, QStringLiteral("IssueBook"), QStringLiteral("BooksInfo"), QStringLiteral("Titles"));
}

// A loan's copy as the desk and the fines report find it: the copy a loan
// names as 'rln7' or 'RLN8  ' stands, and is shown by its title.
QString copyOfLoan(const db::SqlDialect& dialect)
{
    return QStringLiteral("LEFT JOIN BooksInfo ON %1 LEFT JOIN Titles ON Titles.ntitleid = BooksInfo.ntitleid")
        .arg(loanNamesCopySql(dialect, QStringLiteral("IssueBook"), QStringLiteral("BooksInfo")));
}

// Loans of gone copies are listed with the others, so that they can be checked
// in. The pupils lead (CROSS JOIN keeps that order on SQLite): each one's open
// loans are found through the admission number's index, instead of every loan
// ever made being read to find those whose copy is gone.
QString loanSelect(const db::SqlDialect& dialect)
{
    return QStringLiteral(
               "SELECT IssueBook.naceno, %1, IssueBook.sadmnno, "
               "COALESCE(Students.sfirstname, ' ') || ' ' || COALESCE(Students.smiddlename, ' ') || ' ' || "
               "COALESCE(Students.slastname, ' ') || ' ' || COALESCE(Students.sinitials, ' '), "
               "IssueBook.dissuedate, IssueBook.dtoreturn, CASE WHEN %2 THEN 1 ELSE 0 END, IssueBook.nloanid "
               "FROM Students CROSS JOIN IssueBook %3 "
               "WHERE IssueBook.sadmnno = Students.sadmnno AND IssueBook.cstatus = ? "
               "AND (BooksInfo.nstatus = ? OR BooksInfo.naceno IS NULL)")
        .arg(titleShown(dialect), loanBookGoneSql(QStringLiteral("BooksInfo"), QStringLiteral("Titles")),
             copyOfLoan(dialect));
}

// The loan of a row of a desk's list, by its number, while it names the copy
// the desk listed, with or without the trailing blanks an earlier release
// stored with it. Bound to loanOf.
const QString kLoanOfRow = QStringLiteral("nloanid = ? AND rtrim(naceno) = ?");

QVariantList loanOf(const ReturnRow& row)
{
    return {row.loan, copyNamedBy(row)};
}

// Changes each row's loan by `loanSql`, bound to what loanValues gives for the
// row, and only when a loan changed gives its copy `copyStatus`; all in one
// transaction. The rows whose loans changed.
QVector<ReturnRow> changeLoans(db::Database& database, const QString& loanSql, const QVector<ReturnRow>& rows,
                               const std::function<QVariantList(const ReturnRow&)>& loanValues, int copyStatus)
{
    return db::runInTransaction(database, [&] {
        db::PreparedStatement loan = database.prepare(loanSql);
        db::PreparedStatement copy = database.prepare(
            QStringLiteral("UPDATE BooksInfo SET nstatus = ? WHERE %1 = ?")
                .arg(copyKeySql(database.dialect(), QStringLiteral("naceno"))));
        QVector<ReturnRow> changed;
        for (const ReturnRow& row : rows) {
            if (loan.exec(loanValues(row)) == 0)
                continue;
            copy.exec({copyStatus, copyKey(row.naceno)});
            changed << row;
        }
        if (!changed.isEmpty()) {
            database.announceChange(QStringLiteral("IssueBook"));
            database.announceChange(QStringLiteral("BooksInfo"));
        }
        return changed;
    });
}

// The copies in the office's words, "The book copy LN5-2 no longer exists"
// for one that was stored once, "the book copy OLD-77 does not exist" for one
// never stored, said of a list that is refused whole.
QString goneCopiesRefusal(db::Database& database, const QStringList& copies)
{
    const QSet<QString> existed = db::keysThatExisted(database, QStringLiteral("IssueBook"), QStringLiteral("naceno"),
                                                      QStringLiteral("BooksInfo"), copies);
    QStringList once;
    QStringList never;
    bool unknown = false;
    for (const QString& copy : copies) {
        // A loan that kept no copy's number names UNKNOWN, which no copy held.
        if (copy.isEmpty() || copy.compare(QLatin1String(kCopyNotKept), Qt::CaseInsensitive) == 0)
            unknown = true;
        else
            (existed.contains(copy) ? once : never) << copy;
    }
    const auto said = [](const QStringList& named, const char* one, const char* many) {
        return named.size() == 1 ? QStringLiteral("the book copy %1 %2").arg(named.first(), QLatin1String(one))
                                 : QStringLiteral("the book copies %1 %2")
                                       .arg(named.join(QStringLiteral(", ")), QLatin1String(many));
    };
    QStringList parts;
    if (!once.isEmpty())
        parts << said(once, "no longer exists", "no longer exist");
    if (!never.isEmpty())
        parts << said(never, "does not exist", "do not exist");
    if (unknown)
        parts << QStringLiteral("the book copy of a loan that kept no copy's number is not known (%1)")
                     .arg(QLatin1String(kCopyNotKept));
    const QString gone = parts.join(QStringLiteral(" and "));
    return QStringLiteral("%1%2: %3 cannot be marked missing, only checked in. Nothing is saved.")
        .arg(gone.left(1).toUpper(), gone.mid(1), parts.size() == 1 && copies.size() == 1 ? QStringLiteral("it")
                                                                                           : QStringLiteral("they"));
}

// Marking a loan missing marks its copy missing in the catalogue: a copy
// deleted under an earlier release has no state to mark, and its loan would
// stay open naming it. Such a loan is only checked in. Refuses the whole list
// when an open loan of it names a copy that is gone; a copy a loan names
// cannot be deleted meanwhile, so the answer holds until the commit.
void refuseMarkingGoneCopies(db::Database& database, const QVector<ReturnRow>& rows)
{
    QList<int> loans;
    for (const ReturnRow& row : rows)
        loans << row.loan;
    // The open loans of the list naming a copy that is gone, by their numbers.
    QSet<int> ofGone;
    for (const QVariantList& loan :
         database
             .readAll(QStringLiteral("SELECT nloanid FROM IssueBook WHERE nloanid IN (SELECT n FROM %1 k) "
                                     "AND cstatus = 'I' AND NOT EXISTS (SELECT 1 FROM BooksInfo WHERE %2)")
                          .arg(database.dialect().numberList(),
                               loanNamesCopySql(database.dialect(), QStringLiteral("IssueBook"),
                                                QStringLiteral("BooksInfo"))),
                      {db::numberListValue(loans)})
             .rows)
        ofGone.insert(loan.value(0).toInt());
    QStringList copies;
    for (const ReturnRow& row : rows) {
        const QString naceno = copyNamedBy(row).trimmed();
        if (!copies.contains(naceno) && ofGone.contains(row.loan))
            copies << naceno;
    }
    if (copies.isEmpty())
        return;
    throw db::DbError::other(goneCopiesRefusal(database, copies));
}

QString loanState(int copyStatus)
{
    return copyStatus == kCopyMissing ? QStringLiteral("M") : QStringLiteral("I");
}

LoanPage loanPage(db::Database& database, const QString& sql, QVariantList params, const db::RowRange& range)
{
    const QString ranged = range.appliedTo(sql, params);
    QVector<Loan> rows;
    QSqlQuery query = database.exec(ranged, params);
    while (query.next())
        rows.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                     query.value(3).toString(), db::toDate(query.value(4)), db::toDate(query.value(5)),
                     query.value(6).toInt() != 0, query.value(7).toInt()});
    return range.page(std::move(rows));
}

QString columnName(const db::SqlDialect& dialect, SearchColumn column)
{
    switch (column) {
    case SearchColumn::AceNo: return QStringLiteral("IssueBook.naceno");
    case SearchColumn::Title: return titleShown(dialect);
    case SearchColumn::AdmnNo: return QStringLiteral("IssueBook.sadmnno");
    case SearchColumn::FirstName: return QStringLiteral("Students.sfirstname");
    }
    return QStringLiteral("IssueBook.naceno");
}

} // namespace

LoanPage LoadLoanPage(db::Database& database, int copyStatus, const db::RowRange& range)
{
    return loanPage(database,
                    loanSelect(database.dialect()) + QStringLiteral(" ORDER BY IssueBook.dtoreturn, IssueBook.naceno"),
                    {loanState(copyStatus), copyStatus}, range);
}

QVector<Loan> LoadflxDisplay(db::Database& database, int copyStatus)
{
    return LoadLoanPage(database, copyStatus, {}).rows;
}

LoanPage SearchLoanPage(db::Database& database, SearchColumn column, const QString& text, int copyStatus,
                        const db::RowRange& range)
{
    const QString name = columnName(database.dialect(), column);
    // A loan without a value in the searched column is in neither part.
    const QString sql = loanSelect(database.dialect()) +
                        QStringLiteral(" AND %1 IS NOT NULL ORDER BY CASE WHEN name_key(%1) LIKE name_key(?) ESCAPE '\\' "
                                       "THEN 0 ELSE 1 END, %1, IssueBook.naceno")
                            .arg(name);
    return loanPage(database, sql, {loanState(copyStatus), copyStatus, db::literalPrefixPattern(text)}, range);
}

QVector<Loan> SearchItem(db::Database& database, SearchColumn column, const QString& text, int copyStatus)
{
    return SearchLoanPage(database, column, text, copyStatus, {}).rows;
}

platform::Money FineRate(db::Database& database)
{
    const QVariant value =
        database.scalar(QStringLiteral("SELECT SysValue FROM SysParams WHERE SysKey = ?"), {QStringLiteral("libfineamt")});
    if (!value.isValid())
        throw MissingSetting("The fine per day late is not set: SysParams needs the key 'libfineamt' with an amount.");
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?(\\d+(\\.\\d*)?|\\.\\d+))"));
    const QRegularExpressionMatch match = leading.match(value.toString());
    if (!match.hasMatch())
        return {};
    bool ok = false;
    const platform::Money rate = platform::Money::fromTextRounded(match.captured(1), &ok);
    return ok ? rate : platform::Money();
}

platform::Money CalculateFine(const QDate& due, const QDate& checkIn, platform::Money rate)
{
    const qint64 daysLate = due.daysTo(checkIn);
    if (daysLate <= 0)
        return {};
    const qint64 cents = rate.times(daysLate).cents();
    // Whole amount, halves to the even one.
    qint64 whole = cents / 100;
    const qint64 rest = cents % 100;
    if (rest > 50 || (rest == 50 && whole % 2 != 0))
        ++whole;
    else if (rest < -50 || (rest == -50 && whole % 2 != 0))
        --whole;
    const platform::Money fine = platform::Money::fromCents(whole * 100);
    return fine > platform::Money() ? fine : platform::Money();
}

QString copyNamedBy(const ReturnRow& row)
{
    return db::keyWithoutTrailingBlanks(row.naceno);
}

int SaveCheckIn(db::Database& database, const QVector<ReturnRow>& rows, const QDate& checkIn,
                QVector<ReturnRow>* returned)
{
    const QVector<ReturnRow> changed = changeLoans(database,
                       QStringLiteral("UPDATE IssueBook SET dreturndate = ?, nfineamt = ?, cstatus = 'R' "
                                      "WHERE %1 AND cstatus IN ('I', 'M')")
                           .arg(kLoanOfRow),
                       rows,
                       [&checkIn](const ReturnRow& row) {
                           return QVariantList{checkIn, row.fine.toSqlValue()} + loanOf(row);
                       },
                       kCopyAvailable);
    if (returned)
        *returned = changed;
    return int(changed.size());
}

int SaveMissed(db::Database& database, const QVector<ReturnRow>& rows, QVector<ReturnRow>* marked)
{
    const QVector<ReturnRow> changed = db::runInTransaction(database, [&] {
        refuseMarkingGoneCopies(database, rows);
        return changeLoans(database,
                           QStringLiteral("UPDATE IssueBook SET cstatus = 'M' WHERE %1 AND cstatus = 'I'").arg(kLoanOfRow),
                           rows, loanOf, kCopyMissing);
    });
    if (marked)
        *marked = changed;
    return int(changed.size());
}

QVector<ReturnRow> rowsNotChanged(const QVector<ReturnRow>& listed, const QVector<ReturnRow>& changed)
{
    QSet<int> done;
    for (const ReturnRow& row : changed)
        done.insert(row.loan);
    QVector<ReturnRow> left;
    for (const ReturnRow& row : listed)
        if (!done.contains(row.loan)) {
            done.insert(row.loan);
            left << row;
        }
    return left;
}

QString statusReportSelection(int copyStatus)
{
    return QStringLiteral("{vw_BookStatus.nstatus}=%1").arg(copyStatus);
}

void registerFinesReport()
{
    report::registerProcedure(QStringLiteral("LoanFines"), [](db::Database& database, const QStringList&) {
        return report::runQuery(
            database,
            QStringLiteral("SELECT %3 AS naceno, %1 AS stitle, "
                           "IssueBook.sadmnno, TRIM(COALESCE(Students.sfirstname, '') || ' ' || "
                           "COALESCE(Students.slastname, '')) AS sname, IssueBook.dissuedate, IssueBook.dtoreturn, "
                           "IssueBook.dreturndate, IssueBook.nfineamt FROM IssueBook %2 "
                           "LEFT JOIN Students ON Students.sAdmnNo = IssueBook.sadmnno "
                           "WHERE IssueBook.cstatus = 'R' AND IssueBook.nfineamt > 0 "
                           "ORDER BY IssueBook.dreturndate, IssueBook.sadmnno")
                .arg(titleShown(database.dialect()), copyOfLoan(database.dialect()),
                     loanCopyNumberSql(database.dialect(), QStringLiteral("IssueBook"))),
            {});
    });
}

} // namespace library::BookReturn
