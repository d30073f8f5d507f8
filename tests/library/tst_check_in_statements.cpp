// Book Return's Check In on a school whose list of rows naming deleted
// entries holds groups of loans: checking in a loan of a copy that stands
// writes no key the list holds, so it sends as many statements whatever the
// groups listed, as many as with none, and leaves the list as it stood.
#include "library/lending.h"
#include "library/returns.h"
#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "support/earlier_release.h"
#include "support/program_database.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QtTest>

namespace tst_check_in_statements {

using library::BookReturn::ReturnRow;
using programdb::conn;
using programdb::exec;

namespace {

const QDate kIssued(2025, 10, 1);
const QDate kDue(2025, 10, 15);
const QDate kCheckIn(2025, 10, 20);

// AMY has LN1 out (loan 1). JOE borrowed and returned `gone` other copies
// of the title, GONE1, GONE2 ..., which the earlier release then deleted:
// the upgrade listed the loans of each, a group a copy.
void schoolWithGoneCopies(int gone)
{
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES ('1001', 'AMY'), ('1002', 'JOE')"));
    exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies) VALUES (1, 'OPTICKS', ?)"), {gone + 1});
    exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype) VALUES ('LN1', 1, ?, 'X')"),
         {library::kCopyIssued});
    exec(QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus) "
                        "VALUES (1, '1001', ?, ?, 'LN1', 'I')"),
         {kIssued, kDue});
    const QString gonesUpTo =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < CAST(? AS INTEGER)) ");
    exec(gonesUpTo + QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype) "
                                    "SELECT 'GONE' || CAST(i AS VARCHAR(10)), 1, ?, 'X' FROM n"),
         {gone, library::kCopyAvailable});
    exec(gonesUpTo + QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus, "
                                    "dreturndate, nfineamt) SELECT 1 + i, '1002', CAST(? AS DATE), CAST(? AS DATE), "
                                    "'GONE' || CAST(i AS VARCHAR(10)), 'R', CAST(? AS DATE), 0 FROM n"),
         {gone, kIssued.addDays(-60), kDue.addDays(-60), kDue.addDays(-62)});
    testsupport::deleteAsEarlierRelease(QStringLiteral("BooksInfo"), QStringLiteral("naceno LIKE 'GONE%'"));
    db::scanOrphanRows(conn());
}

// The list as it is stored: each group with its count.
QStringList storedList()
{
    return programdb::rowTexts(conn(),
                               QStringLiteral("SELECT sTable, sColumn, sMissingKey, nRows FROM SchemaOrphans "
                                              "ORDER BY sTable, sColumn, sMissingKey"),
                               {}, [](const QSqlQuery& row) {
                                   return QStringLiteral("%1.%2=%3: %4")
                                       .arg(row.value(0).toString().toLower(), row.value(1).toString().toLower(),
                                            row.value(2).toString())
                                       .arg(row.value(3).toInt());
                               });
}

// The statements AMY's check-in sends, or -1 when her loan is not returned;
// the loan is out again after it.
int checkInStatements()
{
    const int before = conn().statementsRun();
    QVector<ReturnRow> returned;
    library::BookReturn::SaveCheckIn(
        conn(), {ReturnRow{1, QStringLiteral("LN1"), QStringLiteral("1001"), platform::Money::fromCents(500)}}, kCheckIn,
        &returned);
    const int sent = conn().statementsRun() - before;
    const bool stored =
        returned.size() == 1
        && testsupport::count(QStringLiteral("SELECT count(*) FROM IssueBook WHERE nloanid = 1 AND cstatus = 'R' "
                                             "AND nfineamt = 5")) == 1;
    exec(QStringLiteral("UPDATE IssueBook SET cstatus = 'I', dreturndate = NULL, nfineamt = NULL WHERE nloanid = 1"));
    exec(QStringLiteral("UPDATE BooksInfo SET nstatus = ? WHERE naceno = 'LN1'"), {library::kCopyIssued});
    return stored ? sent : -1;
}

} // namespace

class CheckInStatementsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    // Counted with the statements prepared, as at a desk checking in all
    // day; then again with the groups taken off the list.
    void asManyAsWithNoGroupListed_data()
    {
        QTest::addColumn<int>("gone");
        QTest::newRow("one group") << 1;
        QTest::newRow("a few groups") << 12;
        QTest::newRow("thousands of groups") << 3000;
    }
    void asManyAsWithNoGroupListed()
    {
        QFETCH(int, gone);
        schoolWithGoneCopies(gone);
        const QStringList listed = storedList();
        QCOMPARE(listed.size(), gone);
        QVERIFY(checkInStatements() > 0);
        const int withGroups = checkInStatements();
        QCOMPARE(storedList(), listed);
        exec(QStringLiteral("DELETE FROM SchemaOrphans"));
        QVERIFY(checkInStatements() > 0);
        const int withNone = checkInStatements();
        QCOMPARE(withGroups, withNone);
    }
};

} // namespace tst_check_in_statements

SCHOOL_TEST_MAIN(tst_check_in_statements::CheckInStatementsTest)
#include "tst_check_in_statements.moc"
