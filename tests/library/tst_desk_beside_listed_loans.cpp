// A return and issue desk of a school whose list of rows naming deleted
// entries holds thousands of groups of loans naming deleted copies: a loan or
// a check-in of a copy on the shelf runs the same statements whatever the list
// holds and never waits for the list, even while another workstation mends
// it; a save that takes a listed copy from loans or gives it to them counts
// that group again, and the stored list agrees with the loans after it.
#include "library/lending.h"
#include "library/returns.h"
#include "platform/db/database.h"
#include "platform/db/migrations.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/transaction.h"
#include "program_code_references.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/earlier_release.h"
#include "support/program_database.h"
#include "support/release_database.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_desk_beside_listed_loans {

using library::BookReturn::ReturnRow;
using platform::Money;
using programdb::conn;
using programdb::exec;

namespace {

const QDate kIssued(2025, 10, 1);
const QDate kDue(2025, 10, 15);

// The newest schema file of the release before this one.
constexpr int kPreviousRelease = 177;

// OPTICKS with eight copies on the shelf, LN1-1 to LN1-8; AMY (1001) and JOE
// (1002) borrow them.
void deskOfOneTitle()
{
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES ('1001', 'AMY'), ('1002', 'JOE')"));
    exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies) VALUES (1, 'OPTICKS', 8)"));
    for (int copy = 1; copy <= 8; ++copy)
        exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype) VALUES (?, 1, 1, 'X')"),
             {QStringLiteral("LN1-%1").arg(copy)});
}

// `groups` returned loans, each of a copy GONE-k an earlier release deleted
// (two of GONE-1), listed by the program's scan (or by the upgrade's): a
// group each.
void loansOfDeletedCopies(int groups, bool listed = true)
{
    testsupport::writeAsEarlierRelease(
        QStringLiteral("IssueBook"),
        QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus, dreturndate, "
                       "nfineamt) WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < ?) "
                       "SELECT 5000 + n, '1002', CAST(? AS DATE), CAST(? AS DATE), 'GONE-' || CAST(n AS VARCHAR(10)), 'R', "
                       "CAST(? AS DATE), 2.00 FROM k UNION ALL SELECT 4999, '1001', CAST(? AS DATE), CAST(? AS DATE), "
                       "'GONE-1', 'R', CAST(? AS DATE), NULL"),
        {groups, kIssued.addDays(-60), kDue.addDays(-60), kDue.addDays(-58), kIssued.addDays(-90),
         kDue.addDays(-90), kDue.addDays(-90)});
    if (listed)
        db::scanOrphanRows(conn());
}

int loanOf(const QString& copy)
{
    return conn()
        .scalar(QStringLiteral("SELECT nloanid FROM IssueBook WHERE naceno = ? AND cstatus = 'I'"), {copy})
        .toInt();
}

ReturnRow returnOf(const QString& copy, const QString& student)
{
    return ReturnRow{loanOf(copy), copy, student, Money::fromCents(0)};
}

// The statements one save runs on the shared connection.
int statementsOf(const std::function<void()>& save)
{
    const int before = conn().statementsRun();
    save();
    return conn().statementsRun() - before;
}

// What SchemaOrphans holds, group by group, and what a count of the loans
// gives for the same groups now.
QStringList storedGroups()
{
    return programdb::rowTexts(QStringLiteral("SELECT sMissingKey, nRows FROM SchemaOrphans ORDER BY sMissingKey"), {},
                               [](const QSqlQuery& row) {
                                   return QStringLiteral("%1 %2").arg(row.value(0).toString(), row.value(1).toString());
                               });
}

QStringList countedGroups()
{
    return programdb::rowTexts(
        QStringLiteral("SELECT i.naceno, count(*) FROM IssueBook i WHERE NOT EXISTS (SELECT 1 FROM BooksInfo b "
                       "WHERE b.naceno = i.naceno) AND i.naceno IS NOT NULL GROUP BY i.naceno ORDER BY i.naceno"),
        {}, [](const QSqlQuery& row) {
            return QStringLiteral("%1 %2").arg(row.value(0).toString(), row.value(1).toString());
        });
}

// A write of the loans as a window's save makes one: in a transaction,
// announcing the table.
void saveLoans(const QString& sql, const QVariantList& params = {})
{
    db::runInTransaction(conn(), [&] {
        exec(sql, params);
        conn().announceChange(QStringLiteral("IssueBook"));
    });
}

db::OrphanRows listedLoansOf(db::Database& database, const QString& copy)
{
    for (const db::OrphanRows& group : db::listedOrphanRows(database))
        if (group.missingKey == copy)
            return group;
    throw std::runtime_error("The copy's loans are not listed.");
}

} // namespace

class DeskBesideListedLoansTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        deskOfOneTitle();
    }

    // A loan and a check-in run the statements they ran with the list empty
    // once it holds two thousand groups of loans.
    void deskStatementsDoNotGrowWithTheList()
    {
        using library::BookIssue::SaveRec;
        using library::BookReturn::SaveCheckIn;
        SaveRec(conn(), QStringLiteral("1001"), kIssued, kDue, {QStringLiteral("LN1-1"), QStringLiteral("LN1-2")});
        QCOMPARE(SaveCheckIn(conn(), {returnOf(QStringLiteral("LN1-1"), QStringLiteral("1001"))}, kDue), 1);
        const int loanWithNone = statementsOf(
            [] { SaveRec(conn(), QStringLiteral("1002"), kIssued, kDue, {QStringLiteral("LN1-3")}); });
        const int checkInWithNone = statementsOf(
            [] { QCOMPARE(SaveCheckIn(conn(), {returnOf(QStringLiteral("LN1-2"), QStringLiteral("1001"))}, kDue), 1); });

        loansOfDeletedCopies(2000);
        QCOMPARE(db::listedOrphanRows(conn()).size(), 2000);
        // The connection reads the schema anew once the list has made its notes.
        SaveRec(conn(), QStringLiteral("1001"), kIssued, kDue, {QStringLiteral("LN1-4"), QStringLiteral("LN1-5")});
        QCOMPARE(SaveCheckIn(conn(), {returnOf(QStringLiteral("LN1-4"), QStringLiteral("1001"))}, kDue), 1);
        QCOMPARE(statementsOf([] { SaveRec(conn(), QStringLiteral("1002"), kIssued, kDue, {QStringLiteral("LN1-6")}); }),
                 loanWithNone);
        QCOMPARE(statementsOf([] {
                     QCOMPARE(SaveCheckIn(conn(), {returnOf(QStringLiteral("LN1-5"), QStringLiteral("1001"))}, kDue), 1);
                 }),
                 checkInWithNone);
        QCOMPARE(storedGroups(), countedGroups());
    }

    // Another workstation mending the list holds it until it commits; two
    // desks checking in and lending copies on the shelf meanwhile finish at
    // once, neither waiting for it nor for each other.
    void desksDoNotWaitForAMendOfTheList()
    {
        if (conn().driver() == db::Driver::SQLite)
            QSKIP("SQLite lets one workstation write at a time: a desk waits for any other writer.");
        testsupport::resetSharedDatabase();
        deskOfOneTitle();
        library::BookIssue::SaveRec(conn(), QStringLiteral("1001"), kIssued, kDue,
                                    {QStringLiteral("LN1-1"), QStringLiteral("LN1-2")});
        loansOfDeletedCopies(300);
        constexpr int kMendHeldMs = 3000;
        const db::OrphanRows mended = listedLoansOf(conn(), QStringLiteral("GONE-7"));
        testsupport::HeldTransaction mend(
            [&] { QCOMPARE(db::takeOutOrphanRows(modMain::gcnMain(), mended), 1); }, kMendHeldMs);
        QElapsedTimer desks;
        desks.start();
        const QStringList failures = testsupport::runAtOnce(
            {[] {
                 QCOMPARE(library::BookReturn::SaveCheckIn(modMain::gcnMain(),
                                                           {returnOf(QStringLiteral("LN1-1"), QStringLiteral("1001"))}, kDue),
                          1);
             },
             [] {
                 library::BookIssue::SaveRec(modMain::gcnMain(), QStringLiteral("1002"), kIssued, kDue,
                                             {QStringLiteral("LN1-3")});
             }});
        const qint64 waited = desks.elapsed();
        QCOMPARE(failures, QStringList({QString(), QString()}));
        QVERIFY2(waited < kMendHeldMs / 2, qPrintable(QStringLiteral("the desks took %1 ms").arg(waited)));
        QCOMPARE(mend.finish(), QString());
        QCOMPARE(storedGroups(), countedGroups());
    }

    // Each write that takes a listed copy from loans or gives it to them
    // leaves the stored list as a count of the loans gives it.
    void writesOfListedKeysCountTheirGroups_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QStringList>("groupsAfter");
        const QStringList listed{QStringLiteral("GONE-1 2"), QStringLiteral("GONE-2 1"), QStringLiteral("GONE-3 1")};
        QTest::newRow("one loan of a group deleted")
            << QStringLiteral("DELETE FROM IssueBook WHERE nloanid = 4999")
            << QStringList{QStringLiteral("GONE-1 1"), listed.at(1), listed.at(2)};
        QTest::newRow("a group's last loan deleted")
            << QStringLiteral("DELETE FROM IssueBook WHERE naceno = 'GONE-2'") << QStringList{listed.at(0), listed.at(2)};
        QTest::newRow("loans of two groups given a copy on the shelf")
            << QStringLiteral("UPDATE IssueBook SET naceno = 'LN1-1' WHERE naceno = 'GONE-3' OR nloanid = 4999")
            << QStringList{QStringLiteral("GONE-1 1"), listed.at(1)};
        QTest::newRow("the dates of listed loans changed")
            << QStringLiteral("UPDATE IssueBook SET dtoreturn = dissuedate WHERE naceno = 'GONE-1'") << listed;
    }

    void writesOfListedKeysCountTheirGroups()
    {
        QFETCH(QString, write);
        QFETCH(QStringList, groupsAfter);
        loansOfDeletedCopies(3);
        saveLoans(write);
        QCOMPARE(storedGroups(), groupsAfter);
        QCOMPARE(storedGroups(), countedGroups());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ListedKeysWritten")), 0);
    }

    // A school the release before left with loans of deleted copies listed:
    // once upgraded, a save taking a listed copy from a loan counts its group.
    void upgradedListCountsWhatASaveWrites()
    {
        QVERIFY(m_folder.isValid());
        testsupport::openReleaseDatabase(m_folder.path(), QStringLiteral("t_desk_beside_listed_loans"),
                                         kPreviousRelease);
        deskOfOneTitle();
        loansOfDeletedCopies(3, false);
        listRowsNamingNothingAtUpgrades();
        db::MigrationRunner(conn()).startUp();
        db::MigrationRunner::setUpgradeStep({});
        QCOMPARE(storedGroups(), QStringList({QStringLiteral("GONE-1 2"), QStringLiteral("GONE-2 1"),
                                              QStringLiteral("GONE-3 1")}));
        saveLoans(QStringLiteral("DELETE FROM IssueBook WHERE nloanid = 4999"));
        QCOMPARE(storedGroups(), countedGroups());
        testsupport::resetDatabase();
    }

private:
    QTemporaryDir m_folder;
};

} // namespace tst_desk_beside_listed_loans

SCHOOL_TEST_MAIN(tst_desk_beside_listed_loans::DeskBesideListedLoansTest)

#include "tst_desk_beside_listed_loans.moc"
