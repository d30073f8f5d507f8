/*
 * Serves the desk that lends library copies: it reads the lists to choose from, finds the pupil,
 * and writes the loans. The reading functions stand alone and change nothing. SaveRec does all the
 * writing in one transaction, in a fixed order: check the entries shown, lock the pupil, count the
 * loans out, take the copies, then number and insert the loans. A copy's status in BooksInfo and
 * its row in IssueBook change together there, so the two tables agree on what is out.
 */
#include "library/lending.h"

#include "library/older_desks.h"
#include "platform/db/database.h"
#include "platform/db/shown_entries.h"
#include "platform/db/transaction.h"
#include "students/admission_numbers.h"
#include "students/shown_students.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <limits>

namespace library {

namespace {

// Reads the first two columns of each row, in the order the query gives, so the SQL must select
// the id first and the name second.
QVector<IdName> idNames(db::Database& database, const QString& sql, const QVariantList& params = {})
{
    QVector<IdName> rows;
    QSqlQuery query = database.exec(sql, params);
    while (query.next())
        rows.append({query.value(0).toInt(), query.value(1).toString()});
    return rows;
}

// Each part is trimmed and then the whole, so a missing part leaves no stray space: "Asha" with a
// null last name gives "Asha". FindByName uses it for pupils as well.
QString authorName(const QVariant& first, const QVariant& last)
{
    return (first.toString().trimmed() + QLatin1Char(' ') + last.toString().trimmed()).trimmed();
}

} // namespace

// Gives one number for each loan to be written, none above the largest int. SaveRec calls it
// inside its transaction, once it knows how many copies are lent.
QList<int> nextLoanNumbers(db::Database& database, int count)
{
    return db::nextIds(database, QStringLiteral("IssueBook"), QStringLiteral("nloanid"),
                       std::numeric_limits<int>::max(), count);
}

namespace BookIssue {

QVector<IdName> LoadCategories(db::Database& database)
{
    // The id settles the order of categories with equal names, so the list comes out the same each
    // time.
    return idNames(database,
                   QStringLiteral("SELECT ncategoryid, scategoryname FROM BookCategory ORDER BY %1, ncategoryid")
                       .arg(database.dialect().nameOrder(QStringLiteral("scategoryname"))));
}

QVector<IdName> LoadAuthors(db::Database& database, const QList<int>& categoryIds)
{
    QVector<IdName> rows;
    QVariantList params;
    QString sql = QStringLiteral("SELECT nauthorid, sfirstname, slastname FROM Authors");
    // No category chosen means every author, even one without titles. The condition must be left
    // out then, as an empty IN list is not valid SQL in most databases. With categories, the
    // subquery keeps an author to one row however many matching titles he has.
    if (!categoryIds.isEmpty()) {
        sql += QStringLiteral(" WHERE nauthorid IN (SELECT TitleAuthor.nauthorid FROM TitleAuthor "
                              "INNER JOIN Titles ON Titles.ntitleid = TitleAuthor.ntitleid "
                              "WHERE Titles.ncategoryid IN (%1))")
                   .arg(db::placeholders(categoryIds.size()));
        for (int id : categoryIds)
            params << id;
    }
    sql += QStringLiteral(" ORDER BY %1, nauthorid").arg(database.dialect().nameOrder(QStringLiteral("sfirstname")));
    QSqlQuery query = database.exec(sql, params);
    while (query.next())
        rows.append({query.value(0).toInt(), authorName(query.value(1), query.value(2))});
    return rows;
}

// Puts status 1 first and the others by id: 0, 1, 2, 3 come out as 1, 0, 2, 3. The caller runs the
// query.
db::BoundQuery Statuses()
{
    return {QStringLiteral("SELECT nstatusid, sstatus FROM BookStatus "
                           "ORDER BY CASE WHEN nstatusid = 1 THEN 0 ELSE 1 END, nstatusid"),
            {}};
}

namespace {

// The authors of the titles, each title's joined by " & ", in one query; every
// title's when no titles are named.
QHash<int, QString> authorsOfTitles(db::Database& database, const QList<int>& titleIds, bool everyTitle)
{
    QHash<int, QStringList> names;
    // With no titles named and not every title wanted, no query is run and the result is empty.
    // When every title is wanted the ids are not bound at all, which spares a parameter for each
    // title of a long list.
    if (everyTitle || !titleIds.isEmpty()) {
        QString sql = QStringLiteral("SELECT TitleAuthor.ntitleid, Authors.sfirstname, Authors.slastname FROM TitleAuthor "
                                     "INNER JOIN Authors ON Authors.nauthorid = TitleAuthor.nauthorid ");
        QVariantList params;
        if (!everyTitle) {
            sql += QStringLiteral("WHERE TitleAuthor.ntitleid IN (%1) ").arg(db::placeholders(titleIds.size()));
            for (int id : titleIds)
                params << id;
        }
        // The order by author id fixes the order of the names within a title's joined text.
        sql += QStringLiteral("ORDER BY TitleAuthor.ntitleid, Authors.nauthorid");
        QSqlQuery rows = database.exec(sql, params);
        while (rows.next())
            names[rows.value(0).toInt()] << authorName(rows.value(1), rows.value(2));
    }
    QHash<int, QString> joined;
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        joined.insert(it.key(), it.value().join(QStringLiteral(" & ")));
    return joined;
}

} // namespace

QVector<CopyRow> LoadCopyList(db::Database& database, const CopyFilter& filter)
{
    // A limit of 0 asks for the whole list in one piece; LoadCopyPage then also reads the authors
    // of every title at once.
    return LoadCopyPage(database, filter, 0, 0).rows;
}

CopyPage LoadCopyPage(db::Database& database, const CopyFilter& filter, int offset, int limit)
{
    // The parameters are added in the order their question marks appear in the SQL: status, then
    // categories, then authors. A new condition must add its text and its values at the same
    // point. The category is joined with LEFT JOIN, so a copy whose title names no stored category
    // is still listed, with that column empty.
    QVariantList params{filter.status};
    QString sql = QStringLiteral(
        "SELECT BooksInfo.naceno, Titles.stitle, BookCategory.scategoryname, Titles.ntitleid "
        "FROM BooksInfo INNER JOIN Titles ON BooksInfo.ntitleid = Titles.ntitleid "
        "LEFT JOIN BookCategory ON BookCategory.ncategoryid = Titles.ncategoryid "
        "WHERE BooksInfo.nstatus = ?");
    if (!filter.categoryIds.isEmpty()) {
        sql += QStringLiteral(" AND Titles.ncategoryid IN (%1)").arg(db::placeholders(filter.categoryIds.size()));
        for (int id : filter.categoryIds)
            params << id;
    }
    if (!filter.authorIds.isEmpty()) {
        // EXISTS, not a join, keeps a copy to one row when two of the chosen authors wrote its
        // title. The filter only picks the copies; the row still names all the title's authors.
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM TitleAuthor WHERE TitleAuthor.ntitleid = Titles.ntitleid "
                              "AND TitleAuthor.nauthorid IN (%1))")
                   .arg(db::placeholders(filter.authorIds.size()));
        for (int id : filter.authorIds)
            params << id;
    } else {
        // A copy is listed under its authors: a title without one has none to match.
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM TitleAuthor WHERE TitleAuthor.ntitleid = Titles.ntitleid)");
    }
    // Copies of one title sort alike by name, so the accession number decides between them.
    // Without it a row could appear on two pages or on none, as the database may order equal rows
    // differently for each page.
    sql += QStringLiteral(" ORDER BY %1, BooksInfo.naceno")
               .arg(database.dialect().nameOrder(QStringLiteral("Titles.stitle"), Qt::AscendingOrder,
                                                 QStringLiteral("Titles.stitlekey")));
    const db::RowRange range{offset, limit};
    sql = range.appliedTo(sql, params);

    struct FoundCopy {
        QString naceno;
        QString title;
        QString category;
        int titleId;
    };
    QVector<FoundCopy> read;
    {
        QSqlQuery query = database.exec(sql, params);
        while (query.next())
            read.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                         query.value(3).toInt()});
    }
    const db::RowPage<FoundCopy> found = range.page(std::move(read));
    QList<int> titleIds;
    for (const FoundCopy& copy : found.rows)
        titleIds << copy.titleId;
    CopyPage page;
    // These are set from the rows read, before the chosen copies are dropped below. A page may
    // therefore hold fewer rows than its limit while more remain: continue from next, not from a
    // count of the rows shown.
    page.more = found.more;
    page.next = found.next;

    // The authors of the listed titles in one query, not one per copy; a page reads only its own titles'.
    std::sort(titleIds.begin(), titleIds.end());
    // std::unique drops only neighbouring equals, hence the sort before it: 7, 3, 7 becomes 3, 7.
    titleIds.erase(std::unique(titleIds.begin(), titleIds.end()), titleIds.end());
    const QHash<int, QString> authorsOf = authorsOfTitles(database, titleIds, limit <= 0);

    const QSet<QString> chosen(filter.chosen.begin(), filter.chosen.end());
    for (const FoundCopy& copy : found.rows) {
        // The stored number is trimmed but the chosen ones are compared as given, so the caller
        // must pass them trimmed. The row added below keeps the number as stored, which is the
        // form SaveRec's update looks for.
        if (chosen.contains(copy.naceno.trimmed()))
            continue;
        page.rows.append({copy.naceno, copy.title, copy.category, authorsOf.value(copy.titleId)});
    }
    return page;
}

int LoanDays(db::Database& database)
{
    const QVariant value =
        database.scalar(QStringLiteral("SELECT SysValue FROM SysParams WHERE SysKey = ?"), {QStringLiteral("libholddays")});
    bool ok = false;
    const int days = value.toString().trimmed().toInt(&ok);
    // A missing row, a null and text that is not a whole number are all refused: " 14 " gives 14,
    // while "14 days" throws. Without the check a failed conversion would pass as a period of 0
    // days.
    if (!value.isValid() || value.isNull() || !ok)
        throw MissingSetting("The loan period is not set: SysParams needs the key 'libholddays' with a number of days.");
    return days;
}

// Tries the stored numbers that match the typed one, in turn, and returns the first that has a
// class in the given year. An inactive pupil is found too, so the caller must look at active. The
// member carries the number as stored, not as typed.
Member FindMember(db::Database& database, const QString& typed, int yearId)
{
    Member member;
    for (const QString& stored : students::matchingAdmissionNumbers(database, typed)) {
        QSqlQuery query = database.exec(
            QStringLiteral("SELECT Students.sadmnno, Students.sactive, Students.sfirstname, Classes.sclassname, "
                           "StudentClass.cdivisionid, Groups.sgroupname FROM Students "
                           "INNER JOIN StudentClass ON StudentClass.sadmnno = Students.sadmnno "
                           "LEFT JOIN Classes ON Classes.nclassid = StudentClass.nclassid "
                           "LEFT JOIN Groups ON Groups.ngroupid = StudentClass.ngroupid "
                           "WHERE StudentClass.nyearid = ? AND Students.sadmnno = ?"),
            {yearId, stored});
        if (query.next()) {
            member.found = true;
            member.sadmnno = query.value(0).toString();
            member.active = query.value(1).toString();
            member.firstName = query.value(2).toString().trimmed();
            member.className = query.value(3).toString();
            member.division = query.value(4).toString();
            member.group = query.value(5).toString();
            return member;
        }
    }
    return member;
}

db::BoundQuery Classes()
{
    return {QStringLiteral("SELECT nclassid, sclassname FROM Classes ORDER BY nclassid"), {}};
}

// Lists only active pupils of one class and division in the year. The typed start is matched as
// literal text through name_key on both sides, so both are compared in the same form. The division
// is compared without trailing spaces, but the class name must match exactly. The subquery keeps a
// pupil to one row.
QVector<NameMatch> FindByName(db::Database& database, const QString& start, const QString& className,
                              const QString& division, int yearId)
{
    QVector<NameMatch> rows;
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT Students.sadmnno, Students.sfirstname, Students.slastname FROM Students "
                       "WHERE name_key(Students.sfirstname) LIKE name_key(?) ESCAPE '\\' AND Students.sactive = 'Y' "
                       "AND Students.sadmnno IN (SELECT StudentClass.sadmnno FROM StudentClass "
                       "INNER JOIN Classes ON Classes.nclassid = StudentClass.nclassid "
                       "WHERE StudentClass.nyearid = ? AND rtrim(StudentClass.cdivisionid) = rtrim(?) "
                       "AND Classes.sclassname = ?) ORDER BY %1, Students.sadmnno")
            .arg(database.dialect().nameOrder(QStringLiteral("Students.sfirstname"))),
        {db::literalPrefixPattern(start.trimmed()), yearId, division, className});
    while (query.next())
        rows.append({query.value(0).toString(), authorName(query.value(1), query.value(2)),
                     query.value(1).toString().trimmed()});
    return rows;
}

// Lends what it can: copies no longer available come back in leftOut while the rest are lent, so
// the caller must read both lists. Going over the limit refuses everything by exception. The shown
// titles run parallel to the accession numbers; a title missing at the end of the list counts as
// empty.
LendResult SaveRec(db::Database& database, const QString& sadmnno, const QDate& issueDate, const QDate& dueDate,
                   const QStringList& acenos, const QString& shownFirstName, const QStringList& shownTitles)
{
    QVector<db::ShownEntry> copies;
    for (qsizetype at = 0; at < acenos.size(); ++at)
        copies << db::ShownEntry{QStringLiteral("BooksInfo"), acenos.at(at), shownTitles.value(at),
                                 QStringLiteral("(SELECT t.stitle FROM Titles t WHERE t.ntitleid = e.ntitleid)")};
    return db::runInTransaction(database, [&] {
        LendResult result;
        // The pupil and the copies first: their deletion takes the same locks.
        const QString notLent = QStringLiteral("no book is issued.");
        db::refuseReplacedEntries(database, students::shownStudentEntries({{sadmnno, shownFirstName}}, notLent) + copies,
                                  notLent);
        // Lending to the same pupil happens one desk at a time, and the count must follow the
        // lock. Otherwise two desks could both count 3 loans, each add 2, and leave the pupil with
        // 7. The number is trimmed so that a padded spelling gives the same lock.
        db::lockName(database, QStringLiteral("IssueBook.student.%1").arg(sadmnno.trimmed()));
        const int alreadyOut = OlderDesks::LoansOut(database, sadmnno);
        if (alreadyOut >= kMostBooksOnLoan)
            throw BookLimitReached("Already Taken 5 Books");
        // The old status in the condition makes checking and taking one step: if another desk has
        // taken the copy, no row changes and the copy is left out.
        db::PreparedStatement take = database.prepare(
            QStringLiteral("UPDATE BooksInfo SET nstatus = ? WHERE naceno = ? AND nstatus = ?"));
        for (const QString& naceno : acenos) {
            // A number given twice is skipped the second time. Its copy is already marked issued
            // by this very save, so the update would fail and list a lent copy as left out as
            // well.
            if (result.lent.contains(naceno))
                continue;
            if (take.exec({kCopyIssued, naceno, kCopyAvailable}) != 1) {
                result.leftOut << naceno;
                continue;
            }
            result.lent << naceno;
        }
        // Checked after the taking, because only copies really taken count: with 3 out and 3 asked
        // for, one of them gone, 3 + 2 = 5 is allowed. The copies are already marked issued here,
        // so the refusal relies on the transaction to undo that.
        if (alreadyOut + result.lent.size() > kMostBooksOnLoan)
            throw BookLimitReached("Cannot issue more than 5 Books");
        // The loans' numbers last: other desks wait for them only while this
        // one writes its loans.
        const QList<int> numbers = nextLoanNumbers(database, int(result.lent.size()));
        db::PreparedStatement lend = database.prepare(QStringLiteral(
            "INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus) VALUES (?, ?, ?, ?, ?, 'I')"));
        // Numbers and lent copies are paired by position, one loan to each copy.
        for (qsizetype at = 0; at < result.lent.size(); ++at)
            lend.exec({numbers.at(at), sadmnno, issueDate, dueDate, result.lent.at(at)});
        // Both tables are announced, since loans were added and copies changed status. When every
        // copy was left out nothing was written, so nothing is announced.
        if (!result.lent.isEmpty()) {
            database.announceChange(QStringLiteral("IssueBook"));
            database.announceChange(QStringLiteral("BooksInfo"));
        }
        return result;
    });
}

} // namespace BookIssue
} // namespace library
