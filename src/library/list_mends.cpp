#include "library/list_mends.h"

#include "library/catalogue.h"
#include "library/lending.h"
#include "library/loan_titles.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"
#include "students/code_references.h"

namespace library {

namespace {

const QString kUnchanged = QStringLiteral("nothing is changed.");

// A copy as the office sees it: "book copy LN5-2".
QString copyInWords(const QVariant& naceno)
{
    return QStringLiteral("book copy %1").arg(naceno.toString().trimmed());
}

// Loans of the copy an upgrade gave UNKNOWN name no title: any copy on the
// shelf may go out on them.
bool ofNoKnownTitle(const QString& goneCopy)
{
    return goneCopy.trimmed().compare(QLatin1String(kCopyNotKept), Qt::CaseInsensitive) == 0;
}

bool anyLoan(db::Database& database, const db::BoundQuery& loans)
{
    return database.scalar(QStringLiteral("SELECT 1 FROM IssueBook WHERE %1 LIMIT 1").arg(loans.sql), loans.params)
        .isValid();
}

// The loans no longer open are the ones taken out: while every loan of the
// copy is open, the office is told where they are mended.
void refuseTakingOutOpenLoans(db::Database& database, const db::OrphanChange& change)
{
    if (anyLoan(database, change.rows) || !anyLoan(database, db::orphanGroupRows(database, change.group)))
        return;
    throw db::CodeRefusal(QStringLiteral("The loans of the %1 are still open: check them in at Book Return, which "
                                         "charges their fines, or give %2 here: %3")
                              .arg(copyInWords(change.group.missingKey),
                                   ofNoKnownTitle(change.group.missingKey)
                                       ? QStringLiteral("each of them another copy on the shelf")
                                       : QStringLiteral("them another copy of the same title"),
                                   kUnchanged));
}

// A copy's accession number begins with its title's code, the one its
// title's first copy gives (as the title window reads it): the gone copy's
// title is known by its number alone. The first copy of the title of the
// BooksInfo row `alias`.
QString titlesFirstCopySql(const QString& alias)
{
    return QStringLiteral("(SELECT c.naceno FROM BooksInfo c WHERE c.ntitleid = %1.ntitleid "
                          "ORDER BY length(c.naceno), c.naceno LIMIT 1)")
        .arg(alias);
}

bool ofTheGoneCopysTitle(const QString& titlesFirstCopy, const db::OrphanRows& group)
{
    return CodeOf(titlesFirstCopy).compare(CodeOf(group.missingKey), Qt::CaseInsensitive) == 0;
}

// The open loan of the gone copy given the entry, a copy of the same title
// on the shelf, which goes out as the loan is: issued, or missing.
void giveOpenLoanACopy(db::Database& database, const db::OrphanChange& change)
{
    const db::QueryRows open =
        database.readAll(QStringLiteral("SELECT sadmnno, cstatus FROM IssueBook WHERE %1").arg(change.rows.sql),
                         change.rows.params);
    const QString gone = copyInWords(change.group.missingKey);
    if (open.rows.isEmpty()) {
        if (anyLoan(database, db::orphanGroupRows(database, change.group)))
            throw db::CodeRefusal(QStringLiteral("The loans of the %1 are returned: they are not given another copy, "
                                                 "but kept with their fines by Take Out here, naming no copy: %2")
                                      .arg(gone, kUnchanged));
        return;
    }
    const QString given = copyInWords(change.entry);
    if (open.rows.size() > 1)
        throw db::CodeRefusal(QStringLiteral("The %1 is named by %2 open loans, and one copy goes out on one loan: "
                                             "choose the loan Give Another gives it to, or check them in at Book "
                                             "Return: %3")
                                  .arg(gone)
                                  .arg(open.rows.size())
                                  .arg(kUnchanged));
    // As the lending desk: the pupil's loans, then the copy, taken only while
    // it is on the shelf.
    db::lockName(database,
                 QStringLiteral("IssueBook.student.%1").arg(open.rows.constFirst().value(0).toString().trimmed()));
    const QString titlesFirstCopy =
        database
            .scalar(QStringLiteral("SELECT %1 FROM BooksInfo b WHERE b.naceno = ?")
                        .arg(titlesFirstCopySql(QStringLiteral("b"))),
                    {change.entry})
            .toString();
    const QString goneCode = CodeOf(change.group.missingKey);
    if (!ofNoKnownTitle(change.group.missingKey) && !ofTheGoneCopysTitle(titlesFirstCopy, change.group))
        throw db::CodeRefusal(
            QStringLiteral("The %1 is not a copy of the title of the %2: give the loan a copy of that title%3, or "
                           "check it in at Book Return: %4")
                .arg(given, gone,
                     goneCode.isEmpty() ? QString()
                                        : QStringLiteral(" (its accession number begins %1)").arg(goneCode),
                     kUnchanged));
    const bool missing = open.rows.constFirst().value(1).toString().trimmed() == QLatin1String("M");
    if (database.execAffected(QStringLiteral("UPDATE BooksInfo SET nstatus = ? WHERE naceno = ? AND nstatus = ?"),
                              {missing ? kCopyMissing : kCopyIssued, change.entry, kCopyAvailable})
        != 1)
        throw db::CodeRefusal(QStringLiteral("The %1 is not on the shelf (it is on loan or missing): give the loan a "
                                             "copy on the shelf, or check it in at Book Return: %2")
                                  .arg(given, kUnchanged));
    database.announceChange(QStringLiteral("BooksInfo"));
}

} // namespace

void checkLoanMend(db::Database& database, const db::OrphanChange& change)
{
    if (change.entry.isValid())
        giveOpenLoanACopy(database, change);
    else
        refuseTakingOutOpenLoans(database, change);
}

db::BoundQuery copiesOfTheGoneCopysTitle(db::Database& database, const db::OrphanRows& group)
{
    if (ofNoKnownTitle(group.missingKey))
        return {QStringLiteral("nstatus = ?"), {kCopyAvailable}};
    // The titles whose copies' numbers begin with the gone copy's code, and
    // of them those whose first copy gives that code.
    QList<int> titles;
    const db::BoundQuery copies = copiesNumberedFrom(database, CodeOf(group.missingKey), QStringLiteral("b"));
    for (const QVariantList& title :
         database
             .readAll(QStringLiteral("SELECT DISTINCT b.ntitleid, %1 FROM BooksInfo b WHERE %2")
                          .arg(titlesFirstCopySql(QStringLiteral("b")), copies.sql),
                      copies.params)
             .rows)
        if (ofTheGoneCopysTitle(title.value(1).toString(), group))
            titles << title.value(0).toInt();
    return {QStringLiteral("nstatus = ? AND ntitleid IN (SELECT n FROM %1 k)").arg(database.dialect().numberList()),
            {kCopyAvailable, db::numberListValue(titles)}};
}

QVector<db::OrphanEntry> openLoansInWords(db::Database& database, const db::BoundQuery& loans)
{
    QVector<db::OrphanEntry> words;
    for (const QVariantList& loan :
         database
             .readAll(QStringLiteral("SELECT nloanid, %1, dissuedate FROM IssueBook WHERE %2 "
                                     "ORDER BY dissuedate, nloanid")
                          .arg(QString::fromLatin1(students::pupilInWords("IssueBook.sadmnno")), loans.sql),
                      loans.params)
             .rows) {
        const QString issued = db::toDate(loan.value(2)).toString(QStringLiteral("dd/MM/yyyy"));
        const QString said = QStringLiteral("the loan %1 of %2%3")
                                 .arg(loan.value(0).toString(), loan.value(1).toString().trimmed(),
                                      issued.isEmpty() ? QString() : QStringLiteral(", issued %1").arg(issued));
        words.push_back({loan.value(0), said, said});
    }
    return words;
}

void checkCopyMend(db::Database& database, const db::OrphanChange& change)
{
    if (!change.entry.isValid()) {
        // The first copy the title window would keep, in its words.
        const std::optional<QVariantList> kept = database.firstRow(
            QStringLiteral("SELECT naceno, nstatus FROM BooksInfo WHERE (%1) AND (nstatus <> ? OR EXISTS (SELECT 1 "
                           "FROM IssueBook i WHERE %2)) ORDER BY naceno LIMIT 1")
                .arg(change.rows.sql,
                     loanNamesCopySql(database.dialect(), QStringLiteral("i"), QStringLiteral("BooksInfo"))),
            change.rows.params + QVariantList{kCopyAvailable});
        if (kept)
            throw db::CodeRefusal(
                (kept->value(1).toInt() == kCopyAvailable ? QStringLiteral("Copy %1 has loans on record and cannot be "
                                                                           "removed.")
                                                          : QStringLiteral("Copy %1 is on loan or missing and cannot "
                                                                           "be removed."))
                    .arg(kept->value(0).toString().trimmed()));
        return;
    }
    // A title's number of copies is the copies it lists; its save counts
    // them under this lock.
    db::lockName(database, QStringLiteral("Titles.names"));
    const int copies =
        database.scalar(QStringLiteral("SELECT count(*) FROM BooksInfo WHERE %1").arg(change.rows.sql), change.rows.params)
            .toInt();
    database.exec(QStringLiteral("UPDATE Titles SET ncopies = COALESCE(ncopies, 0) + ? WHERE ntitleid = ?"),
                  {copies, change.entry});
    database.announceChange(QStringLiteral("Titles"));
}

} // namespace library
