#include "listed_groups/listed_school.h"

#include "exam_sheets.h"
#include "orphan_list/upgraded_school.h"
#include "orphan_list/weeded_library.h"
#include "school_data.h"
#include "stores/stores_data.h"

#include "library/lending.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"
#include "support/earlier_release.h"

#include <QDate>
#include <algorithm>

namespace listed_groups {

namespace {

// The weeded library's loans, as the orphan list's upgraded school holds them.
constexpr int kWeededLoans = 100000;
constexpr int kListedExamType = 961;
const QDate kOpenLoansIssued = QDate::currentDate().addDays(-20);

DeskRows& desk()
{
    static DeskRows rows;
    return rows;
}

// Every group the upgrade listed, read once the school is made.
db::QueryRows& upgradeListed()
{
    static db::QueryRows rows;
    return rows;
}

// Numbers 1 .. `count` as rows of a statement, on both databases.
QString numbersUpTo()
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < CAST(? AS INTEGER)) ");
}

// Loans of copies weeded later than the library's: a title of `count`
// copies LG1, LG2 ..., each lent once and returned, the copies then deleted
// as the earlier release deleted them.
void writeMoreGoneCopies(db::Database& database, int count)
{
    const QStringList roll = bench::yearRoll(database, modMain::gnYearId);
    db::Transaction transaction(database);
    const int title = database.scalar(QStringLiteral("SELECT COALESCE(max(ntitleid), 0) + 1 FROM Titles")).toInt();
    const QString name = QStringLiteral("LISTED GROUPS TITLE");
    database.exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies, stitlekey) VALUES (?, ?, ?, name_key(?))"),
                  {title, name, count, name});
    bench::InsertRows copy(database, QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype)"),
                           QStringLiteral("(?, ?, ?, 'X')"));
    for (int c = 1; c <= count; ++c)
        copy.add({QStringLiteral("LG%1").arg(c), title, library::kCopyAvailable});
    copy.finish();
    bench::InsertRows loan(database,
                           QStringLiteral("INSERT INTO IssueBook (sadmnno, dissuedate, dtoreturn, naceno, cstatus, "
                                          "dreturndate, nfineamt)"),
                           QStringLiteral("(?, ?, ?, ?, 'R', ?, 0)"));
    const QDate first(2015, 1, 5);
    for (int c = 1; c <= count; ++c) {
        const QDate issued = first.addDays(c % 300);
        loan.add({roll.at(c % roll.size()), issued, issued.addDays(14), QStringLiteral("LG%1").arg(c), issued.addDays(7)});
    }
    loan.finish();
    transaction.commit();
    testsupport::deleteAsEarlierRelease(QStringLiteral("BooksInfo"), QStringLiteral("naceno LIKE 'LG%'"));
}

// Rows of the tables the office's other saves write, each naming an entry
// that is not there (a class, a subject, a member of staff), as the earlier
// release left them when it deleted those entries; on the shared connection.
void writeMoreGoneEntries(int count, const DeskRows& rows)
{
    const int year = modMain::gnYearId;
    testsupport::writeAsEarlierRelease(
        QStringLiteral("ClassTeacher"),
        numbersUpTo() + QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID, assign1st) "
                                       "SELECT CAST(? AS INTEGER), CAST(? AS INTEGER) + i, CAST(? AS VARCHAR(4)), "
                                       "CAST(? AS VARCHAR(20)), 'N' FROM n"),
        {count, year, kFirstGoneKey - 1, rows.division, rows.teacher});
    // Pupils who left in the year before, placed in classes gone since.
    testsupport::writeAsEarlierRelease(
        QStringLiteral("StudentClass"),
        numbersUpTo() + QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, ngroupid, "
                                       "nClassNo, promoted) SELECT 'LG' || CAST(i AS VARCHAR(10)), CAST(? AS INTEGER), "
                                       "CAST(? AS INTEGER) + i, CAST(? AS VARCHAR(4)), 0, 0, 'Y' FROM n"),
        {count, year - 1, kFirstGoneKey - 1, rows.division});
    // Mark sheets of the year before, spread over its classes, in subjects gone since.
    testsupport::writeAsEarlierRelease(
        QStringLiteral("ExamMarkHDR"),
        numbersUpTo() + QStringLiteral("INSERT INTO ExamMarkHDR (MarkID, nClassID, nDivisionID, ngroupid, nSubjectID, "
                                       "termID, nExamTypeID, nYearID, nMaxMark, nMinMark) SELECT CAST(? AS INTEGER) + i, "
                                       "1 + i % CAST(? AS INTEGER), CAST(? AS VARCHAR(4)), 0, CAST(? AS INTEGER) + i, "
                                       "CAST(? AS INTEGER), CAST(? AS INTEGER), CAST(? AS INTEGER), 50, 20 FROM n"),
        {count, kFirstGoneKey - 1, bench::schoolSize().classes, rows.division, kFirstGoneKey - 1, rows.termId,
         rows.examTypeId, year - 1});
    testsupport::writeAsEarlierRelease(
        QStringLiteral("StockIssueHDR"),
        numbersUpTo() + QStringLiteral("INSERT INTO StockIssueHDR (STIid, STDate, tEmpID) SELECT CAST(? AS INTEGER) + i, "
                                       "CAST(? AS DATE), CAST(CAST(? AS INTEGER) + i AS VARCHAR(20)) FROM n"),
        {count, kFirstGoneKey - 1, rows.issueDate, kFirstGoneKey - 1});
}

// The rows the timed saves work on, written as the earlier release kept
// them: two open loans, a class teacher, the mark sheet's lists and an issue
// of an item in stock.
DeskRows writeDeskRows(db::Database& database)
{
    DeskRows rows;
    const int year = modMain::gnYearId;
    const bench::RollPlace middle = bench::middleOfTheRoll(database, year);
    rows.classId = middle.classId;
    rows.division = middle.division;
    rows.movedPupil = middle.admnNo;
    rows.otherDivision = database
                             .scalar(QStringLiteral("SELECT min(cdivisionid) FROM StudentClass WHERE nYearID = ? "
                                                    "AND nclassid = ? AND cdivisionid <> ?"),
                                     {year, rows.classId, rows.division})
                             .toString();
    rows.teacher = QStringLiteral("7");
    rows.examTypeId = kListedExamType;
    // Pupils with no book out.
    const db::QueryRows pupils = database.readAll(
        QStringLiteral("SELECT c.sadmnno FROM StudentClass c WHERE c.nYearID = ? AND c.promoted = 'N' AND NOT EXISTS "
                       "(SELECT 1 FROM IssueBook b WHERE b.sadmnno = c.sadmnno AND b.cstatus = 'I') "
                       "ORDER BY c.sadmnno LIMIT 3"),
        {year});
    rows.loanedCopyPupil = pupils.rows.value(0).value(0).toString();
    rows.pupil = pupils.rows.value(1).value(0).toString();
    rows.borrower = pupils.rows.value(2).value(0).toString();
    // Copies of the weeded library that stand: the first after those weeded.
    const int standing = bench::weeded::kGoneCopiesATitle + 1;
    rows.loanedCopy = QStringLiteral("OL0-%1").arg(standing);
    rows.pupilsCopy = QStringLiteral("OL1-%1").arg(standing);
    rows.shelvedCopy = QStringLiteral("OL2-%1").arg(standing);
    rows.itemCode = 1;
    rows.issueNumber = 1;
    rows.issueDate = QDate(2024, 3, 1);

    db::Transaction transaction(database);
    for (const auto& [copy, pupil] : {std::pair{rows.loanedCopy, rows.loanedCopyPupil}, std::pair{rows.pupilsCopy, rows.pupil}}) {
        database.exec(QStringLiteral("INSERT INTO IssueBook (sadmnno, dissuedate, dtoreturn, naceno, cstatus, nfineamt) "
                                     "VALUES (?, ?, ?, ?, 'I', 0)"),
                      {pupil, kOpenLoansIssued, kOpenLoansIssued.addDays(14), copy});
        database.exec(QStringLiteral("UPDATE BooksInfo SET nstatus = ? WHERE naceno = ?"), {library::kCopyIssued, copy});
    }
    database.exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID, assign1st) "
                                 "VALUES (?, ?, ?, ?, 'N')"),
                  {year, rows.classId, rows.division, rows.teacher});
    bench::addSheetLists(database, {rows.subjectId}, {rows.termId}, {rows.examTypeId});
    transaction.commit();
    bench::generateStores(database);
    db::Transaction stock(database);
    database.exec(QStringLiteral("UPDATE Items SET OpnStk = 100000 WHERE Itemcode = ?"), {rows.itemCode});
    database.exec(QStringLiteral("INSERT INTO StockIssueHDR (STIid, STDate, tEmpID) VALUES (?, ?, ?)"),
                  {rows.issueNumber, rows.issueDate, rows.teacher});
    database.exec(QStringLiteral("INSERT INTO StockIssueDet (STIid, ItemCode, Qty) VALUES (?, ?, 1)"),
                  {rows.issueNumber, rows.itemCode});
    stock.commit();
    return rows;
}

void writeEarlierSchool(db::Database& database)
{
    bench::weeded::writeWeededLibrary(database, bench::scaled(kWeededLoans), bench::weeded::LoanNumbers::NotKept);
    desk() = writeDeskRows(database);
    const int more = bench::scaled(kMoreGroups);
    writeMoreGoneCopies(database, more);
    writeMoreGoneEntries(more, desk());
}

// The value of a list row's column, by name in any case.
QVariant valueOf(const db::QueryRows& list, const QVariantList& row, const QString& column)
{
    for (qsizetype at = 0; at < list.columns.size(); ++at)
        if (list.columns.at(at).compare(column, Qt::CaseInsensitive) == 0)
            return row.value(at);
    return {};
}

// Whether a listed group is of the rows written beyond the library's.
bool isMoreGroups(const QString& missingKey)
{
    bool number = false;
    const qint64 key = missingKey.trimmed().toLongLong(&number);
    return number ? key >= kFirstGoneKey : missingKey.startsWith(QLatin1String("LG"), Qt::CaseInsensitive);
}

void writeList(db::Database& database, const db::QueryRows& list, const QVector<QVariantList>& rows)
{
    db::Transaction transaction(database);
    database.exec(QStringLiteral("DELETE FROM SchemaOrphans"));
    bench::InsertRows insert(database, QStringLiteral("INSERT INTO SchemaOrphans (%1)").arg(list.columns.join(QStringLiteral(", "))),
                             QStringLiteral("(%1)").arg(db::placeholders(list.columns.size())));
    for (const QVariantList& row : rows)
        insert.add(row);
    insert.finish();
    transaction.commit();
    // The server's room of the groups taken off made free at once: the
    // upgraded school keeps its own sampling off, and scans of the list
    // would otherwise read every group the benchmarks before took off it.
    if (database.driver() == db::Driver::PostgreSQL)
        database.exec(QStringLiteral("VACUUM FULL SchemaOrphans"));
}

} // namespace

db::Database& openListedSchool()
{
    static bool made = false;
    db::Database& database =
        bench::openUpgradedSchool(QStringLiteral("listed_groups"), kWrittenOnRelease, writeEarlierSchool);
    if (!made) {
        upgradeListed() = database.readAll(QStringLiteral("SELECT * FROM SchemaOrphans"));
        made = true;
    }
    return database;
}

void leaveListedSchool()
{
    bench::leaveUpgradedSchool();
}

const DeskRows& deskRows()
{
    return desk();
}

ListedGroups::ListedGroups(db::Database& database, const QString& table, int groups)
    : m_database(database), m_found(database.readAll(QStringLiteral("SELECT * FROM SchemaOrphans")))
{
    const db::QueryRows& upgraded = upgradeListed();
    QVector<QVariantList> kept;
    QVector<QVariantList> ofTable;
    for (const QVariantList& row : upgraded.rows) {
        const bool more = isMoreGroups(valueOf(upgraded, row, QStringLiteral("sMissingKey")).toString());
        if (valueOf(upgraded, row, QStringLiteral("sTable")).toString().compare(table, Qt::CaseInsensitive) == 0)
            ofTable << row;
        else if (!more)
            kept << row;
    }
    // The upgrade's own groups of the table first, then the extra rows', each
    // in the order of their keys.
    const auto order = [&upgraded](const QVariantList& row) {
        const QString key = valueOf(upgraded, row, QStringLiteral("sMissingKey")).toString();
        bool number = false;
        const qint64 value = key.toLongLong(&number);
        return std::tuple{isMoreGroups(key), number ? value : 0, key};
    };
    std::stable_sort(ofTable.begin(), ofTable.end(),
                     [&order](const QVariantList& a, const QVariantList& b) { return order(a) < order(b); });
    m_ofTable = int(std::min<qsizetype>(groups, ofTable.size()));
    kept += ofTable.mid(0, m_ofTable);
    m_listed = int(kept.size());
    writeList(database, upgraded, kept);
}

ListedGroups::~ListedGroups()
{
    writeList(m_database, m_found, m_found.rows);
}

} // namespace listed_groups
