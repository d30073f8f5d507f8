// A school of the release before this one, whose loans another program left
// open naming no copy, upgraded as the program's start upgrades it: every
// loan is kept with its dates and fine, an open one given back the copy it
// kept in words (UNKNOWN where it kept none) and listed to be mended; from
// then on the schema refuses an open or missing loan naming no copy, on both
// databases, and still takes one no longer open that names none.
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/migrations.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/transaction.h"
#include "platform/money.h"
#include "program_code_references.h"
#include "shell/mod_main.h"
#include "support/earlier_release.h"
#include "support/release_database.h"
#include "support/program_database.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_open_loans_name_a_copy {

namespace {

// The newest schema file of the release before this one.
constexpr int kPreviousRelease = 168;

db::Database& here()
{
    return modMain::gcnMain();
}

void exec(const QString& sql, const QVariantList& params = {})
{
    here().exec(sql, params);
}

// OPTICKS has LN5-1 out to AMY; LN5-2 went under an earlier release. JOE's
// loan of LN5-2 was left open naming no copy with the copy in words, AMY's
// missing loan naming nothing at all; JOE's returned loan of LN5-2 is kept
// naming no copy, with its fine.
void schoolOfThePreviousRelease()
{
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES ('1001', 'AMY'), ('1002', 'JOE')"));
    exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies) VALUES (1, 'OPTICKS', 2)"));
    exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype) VALUES ('LN5-1', 1, 0, 'X'), "
                        "('LN5-3', 1, 1, 'X')"));
    exec(QStringLiteral("INSERT INTO IssueBook (sadmnno, dissuedate, dtoreturn, naceno, sGoneCopy, cstatus, "
                        "dreturndate, nfineamt) VALUES "
                        "('1001', ?, ?, 'LN5-1', NULL, 'I', NULL, NULL), ('1002', ?, ?, NULL, 'LN5-2', 'I', NULL, NULL), "
                        "('1001', ?, ?, NULL, NULL, 'M', NULL, NULL), ('1002', ?, ?, NULL, 'LN5-2', 'R', ?, 8.00)"),
         {QDate(2025, 10, 1), QDate(2025, 10, 15), QDate(2025, 10, 2), QDate(2025, 10, 16), QDate(2025, 10, 3),
          QDate(2025, 10, 17), QDate(2025, 9, 1), QDate(2025, 9, 15), QDate(2025, 9, 23)});
}

// Every loan: the copy it names and the one it keeps in words ("-" for
// none), the pupil, its state, issue date and fine.
QStringList loans()
{
    return programdb::rowTexts(
        here(),
        QStringLiteral("SELECT COALESCE(naceno, '-'), COALESCE(sGoneCopy, '-'), sadmnno, cstatus, dissuedate, nfineamt "
                       "FROM IssueBook ORDER BY dissuedate"),
        {}, [](const QSqlQuery& row) {
            return QStringLiteral("%1 %2 %3 %4 %5 %6")
                .arg(row.value(0).toString().trimmed(), row.value(1).toString().trimmed(), row.value(2).toString(),
                     row.value(3).toString(), db::toDate(row.value(4)).toString(Qt::ISODate),
                     row.value(5).isNull() ? QStringLiteral("-") : platform::Money::fromValue(row.value(5)).toString());
        });
}

// Whether the schema refuses the statement; one it takes is undone.
bool refusedByTheSchema(const QString& sql)
{
    try {
        return db::runInTransaction(here(), [&]() -> bool {
            here().exec(sql);
            db::rollBackWith(false);
        });
    } catch (const db::DbError& error) {
        return error.kind() == db::DbError::Kind::IntegrityRule;
    }
}

} // namespace

class OpenLoansNameACopyTest : public QObject {
    Q_OBJECT
private slots:
    // One upgrade, shared by the cases below.
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        testsupport::openReleaseDatabase(m_folder.path(), QStringLiteral("t_open_loans"), kPreviousRelease);
        schoolOfThePreviousRelease();
        listRowsNamingNothingAtUpgrades();
        db::MigrationRunner(here()).startUp();
        db::MigrationRunner::setUpgradeStep({});
    }

    void cleanupTestCase() { here().close(); }

    // No loan is lost or loses its dates or fine; an open loan naming no
    // copy names the copy it kept in words again, or UNKNOWN, and is listed
    // to be checked in or given another copy; the returned one stays kept.
    void openLoansGivenBackTheirCopy()
    {
        QCOMPARE(loans(), (QStringList{"- LN5-2 1002 R 2025-09-01 8.00", "LN5-1 - 1001 I 2025-10-01 -",
                                       "LN5-2 - 1002 I 2025-10-02 -", "UNKNOWN - 1001 M 2025-10-03 -"}));
        QStringList listed;
        for (const db::OrphanRows& rows : db::listedOrphanRows(here()))
            listed << QStringLiteral("%1.%2 %3: %4")
                          .arg(rows.table.toLower(), rows.column.toLower(), rows.missingKey.trimmed())
                          .arg(rows.rows);
        listed.sort();
        QCOMPARE(listed, (QStringList{"issuebook.naceno LN5-2: 1", "issuebook.naceno UNKNOWN: 1"}));
    }

    void openLoanNamingNoCopyRefused_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("refused");
        QTest::newRow("an issued loan naming no copy")
            << "INSERT INTO IssueBook (nloanid, sadmnno, naceno, cstatus) VALUES (91, '1001', NULL, 'I')" << true;
        QTest::newRow("a missing loan naming no copy")
            << "INSERT INTO IssueBook (nloanid, sadmnno, naceno, cstatus) VALUES (91, '1001', NULL, 'M')" << true;
        QTest::newRow("an open loan left naming none")
            << "UPDATE IssueBook SET naceno = NULL, sGoneCopy = naceno WHERE naceno = 'LN5-1'" << true;
        QTest::newRow("a returned loan naming no copy")
            << "INSERT INTO IssueBook (nloanid, sadmnno, naceno, sGoneCopy, cstatus) VALUES (91, '1001', NULL, 'LN5-9', 'R')"
            << false;
        QTest::newRow("an open loan naming a copy")
            << "INSERT INTO IssueBook (nloanid, sadmnno, naceno, cstatus) VALUES (91, '1002', 'LN5-3', 'I')" << false;
    }
    // From then on the schema itself refuses an open or missing loan naming
    // no copy, on either database.
    void openLoanNamingNoCopyRefused()
    {
        QFETCH(QString, statement);
        QFETCH(bool, refused);
        QCOMPARE(refusedByTheSchema(statement), refused);
    }

private:
    QTemporaryDir m_folder;
};

} // namespace tst_open_loans_name_a_copy

SCHOOL_TEST_MAIN(tst_open_loans_name_a_copy::OpenLoansNameACopyTest)
#include "tst_open_loans_name_a_copy.moc"
