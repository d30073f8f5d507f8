// A school of the release before this one, whose loans had no number of
// their own, upgraded as the program's start upgrades it: every loan is kept
// and numbered once, in the order the loans were made, even two loans alike
// in every column and a loan naming a copy that is gone; from then on a loan
// without a number, or with one another loan holds, is refused on both
// databases, and a new loan takes the largest number plus one.
#include "library/lending.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/migrations.h"
#include "platform/db/transaction.h"
#include "program_code_references.h"
#include "shell/mod_main.h"
#include "support/earlier_release.h"
#include "support/program_database.h"
#include "support/release_database.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_loan_numbers {

namespace {

// The newest schema file of the release before this one.
constexpr int kPreviousRelease = 171;

db::Database& here()
{
    return modMain::gcnMain();
}

// AMY's two loans left open naming no copy (''), alike in every column;
// JOE's returned loan of LN5-2, issued first, kept naming no copy since the
// copy went; JOE's returned loan of LN5-1.
void schoolOfThePreviousRelease()
{
    here().exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES ('1001', 'AMY'), ('1002', 'JOE')"));
    here().exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies) VALUES (1, 'OPTICKS', 1)"));
    here().exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype) VALUES ('LN5-1', 1, 1, 'X')"));
    testsupport::writeAsEarlierRelease(
        QStringLiteral("IssueBook"),
        QStringLiteral("INSERT INTO IssueBook (sadmnno, dissuedate, dtoreturn, naceno, sGoneCopy, cstatus, dreturndate, "
                       "nfineamt) VALUES ('1001', ?, ?, '', NULL, 'I', NULL, NULL), ('1001', ?, ?, '', NULL, 'I', NULL, "
                       "NULL), ('1002', ?, ?, NULL, 'LN5-2', 'R', ?, 8.00), ('1002', ?, ?, 'LN5-1', NULL, 'R', ?, NULL)"),
        {QDate(2025, 10, 2), QDate(2025, 10, 16), QDate(2025, 10, 2), QDate(2025, 10, 16), QDate(2025, 9, 1),
                 QDate(2025, 9, 15), QDate(2025, 9, 23), QDate(2025, 9, 20), QDate(2025, 10, 4), QDate(2025, 10, 1)});
}

// Every loan by its number: the pupil, the copy it names or keeps in words,
// its state and issue date.
QStringList loans()
{
    return programdb::rowTexts(
        here(),
        QStringLiteral("SELECT nloanid, sadmnno, COALESCE(naceno, sGoneCopy), cstatus, dissuedate FROM IssueBook "
                       "ORDER BY nloanid"),
        {}, [](const QSqlQuery& row) {
            return QStringLiteral("%1 %2 %3 %4 %5")
                .arg(row.value(0).toString(), row.value(1).toString(), row.value(2).toString().trimmed(),
                     row.value(3).toString(), db::toDate(row.value(4)).toString(Qt::ISODate));
        });
}

} // namespace

class LoanNumbersTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        testsupport::openReleaseDatabase(m_folder.path(), QStringLiteral("t_loan_numbers"), kPreviousRelease);
        schoolOfThePreviousRelease();
        listRowsNamingNothingAtUpgrades();
        db::MigrationRunner(here()).startUp();
        db::MigrationRunner::setUpgradeStep({});
    }

    void cleanupTestCase() { here().close(); }

    // Every loan kept, each its own number in the order they were made.
    void everyLoanNumberedOnce()
    {
        QCOMPARE(loans(), (QStringList{"1 1002 LN5-2 R 2025-09-01", "2 1002 LN5-1 R 2025-09-20",
                                       "3 1001 UNKNOWN I 2025-10-02", "4 1001 UNKNOWN I 2025-10-02"}));
    }

    void loanNumberRequired_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a loan without a number")
            << "INSERT INTO IssueBook (sadmnno, naceno, cstatus) VALUES ('1002', 'LN5-1', 'R')" << true;
        QTest::newRow("a loan of another's number")
            << "INSERT INTO IssueBook (nloanid, sadmnno, naceno, cstatus) VALUES (3, '1002', 'LN5-1', 'R')" << true;
        QTest::newRow("a loan of a number of its own")
            << "INSERT INTO IssueBook (nloanid, sadmnno, naceno, cstatus) VALUES (9, '1002', 'LN5-1', 'R')" << false;
    }
    // The schema itself keeps a loan's number, on either database; what it
    // takes is undone.
    void loanNumberRequired()
    {
        QFETCH(QString, statement);
        QFETCH(bool, refused);
        bool wasRefused = false;
        try {
            db::runInTransaction(here(), [&]() -> bool {
                here().exec(statement);
                db::rollBackWith(false);
            });
        } catch (const db::DbError& error) {
            QVERIFY(error.kind() == db::DbError::Kind::IntegrityRule || error.kind() == db::DbError::Kind::DuplicateKey);
            wasRefused = true;
        }
        QCOMPARE(wasRefused, refused);
    }

    // A loan lent now takes the largest number plus one.
    void newLoanNumberedOn()
    {
        QCOMPARE(library::BookIssue::SaveRec(here(), QStringLiteral("1002"), QDate(2025, 11, 3), QDate(2025, 11, 17),
                                             {QStringLiteral("LN5-1")})
                     .lent,
                 QStringList{"LN5-1"});
        QCOMPARE(loans().last(), QStringLiteral("5 1002 LN5-1 I 2025-11-03"));
    }

private:
    QTemporaryDir m_folder;
};

} // namespace tst_loan_numbers

SCHOOL_TEST_MAIN(tst_loan_numbers::LoanNumbersTest)
#include "tst_loan_numbers.moc"
