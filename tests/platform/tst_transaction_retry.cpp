#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/passing_lock.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSqlError>
#include <QtTest>

namespace tst_transaction_retry {

namespace {

db::Database& database()
{
    return modMain::gcnMain();
}

int savedRows()
{
    return database().scalar(QStringLiteral("SELECT count(*) FROM RetryProbe")).toInt();
}

void saveRow(db::Database& connection, const QString& name)
{
    connection.exec(QStringLiteral("INSERT INTO RetryProbe (sname) VALUES (?)"), {name});
}

// A failure as the database driver reports it.
db::DbError driverFailure(const QString& code, const QString& text)
{
    return db::DbError::fromSql(QSqlError(QString(), text, QSqlError::StatementError, code));
}

} // namespace

class TransactionRetryTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        testsupport::resetDatabase();
        database().exec(QStringLiteral("CREATE TABLE RetryProbe (sname VARCHAR(20))"));
    }

    // A save that meets a passing lock once is run again from its start and
    // saved once; any other failure reaches the caller at once, with nothing saved.
    void passingLocksAreRunAgain_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("runAgain");
        QTest::newRow("PostgreSQL serialization") << "40001" << "could not serialize access" << true;
        QTest::newRow("PostgreSQL deadlock") << "40P01" << "deadlock detected" << true;
        QTest::newRow("PostgreSQL lock timeout") << "55P03" << "canceling statement due to lock timeout" << true;
        QTest::newRow("SQLite busy") << "5" << "database is locked" << true;
        QTest::newRow("SQLite stale snapshot") << "517" << "database is locked" << true;
        QTest::newRow("SQLite table locked") << "6" << "database table is locked" << true;
        QTest::newRow("duplicate key") << "23505" << "duplicate key value violates unique constraint" << false;
        QTest::newRow("value too long") << "22001" << "value too long for type character varying(20)" << false;
        QTest::newRow("syntax") << "42601" << "syntax error at or near" << false;
    }
    void passingLocksAreRunAgain()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(bool, runAgain);
        const qint64 retriesBefore = db::transactionRetries();
        int runs = 0;
        auto save = [&] {
            ++runs;
            saveRow(database(), QStringLiteral("run %1").arg(runs));
            if (runs == 1)
                throw driverFailure(code, text);
        };
        if (runAgain) {
            // A retry missing fails this case, not the whole test program.
            QVERIFY_THROWS_NO_EXCEPTION(db::runInTransaction(database(), save));
            QCOMPARE(runs, 2);
            QCOMPARE(database().scalar(QStringLiteral("SELECT sname FROM RetryProbe")).toString(), QStringLiteral("run 2"));
            QCOMPARE(db::transactionRetries() - retriesBefore, qint64(1));
        } else {
            QVERIFY_THROWS_EXCEPTION(db::DbError, db::runInTransaction(database(), save));
            QCOMPARE(runs, 1);
            QCOMPARE(db::transactionRetries() - retriesBefore, qint64(0));
        }
        QCOMPARE(savedRows(), runAgain ? 1 : 0);
    }

    // A lock that does not pass reaches the user after a few rounds; inside
    // another transaction the work runs once, since only the whole could run again.
    void aLastingLockIsToldAfterAFewRounds()
    {
        int runs = 0;
        auto save = [&] {
            ++runs;
            saveRow(database(), QStringLiteral("never"));
            throw driverFailure(QStringLiteral("40P01"), QStringLiteral("deadlock detected"));
        };
        try {
            db::runInTransaction(database(), save);
            QFAIL("a lasting deadlock was reported as saved");
        } catch (const db::DbError& error) {
            QVERIFY(error.isPassingLock());
            // In words, the driver's kept for the details.
            QCOMPARE(db::describe(error), QString::fromLatin1(db::kLastingLockMessage));
            QCOMPARE(db::details(error), QStringLiteral("deadlock detected"));
        }
        QCOMPARE(runs, db::kTransactionAttempts);
        QCOMPARE(savedRows(), 0);

        runs = 0;
        {
            db::Transaction outer(database());
            QVERIFY_THROWS_EXCEPTION(db::DbError, db::runInTransaction(database(), save));
        }
        QCOMPARE(runs, 1);
    }

    // A save gives what its committed round gave, whichever round that was; a
    // save that refuses its work after writing part of it gives its refusal
    // and keeps nothing, and inside another transaction undoes only its own part.
    void aSaveGivesWhatItsCommittedRoundGave()
    {
        int runs = 0;
        testsupport::PassingLockOnce lock;
        QString given;
        QVERIFY_THROWS_NO_EXCEPTION(given = db::runInTransaction(database(), [&] {
            ++runs;
            saveRow(database(), QStringLiteral("run %1").arg(runs));
            return QStringLiteral("round %1").arg(runs);
        }));
        QVERIFY(lock.met());
        QCOMPARE(given, QStringLiteral("round 2"));
        QCOMPARE(database().scalar(QStringLiteral("SELECT sname FROM RetryProbe")).toString(), QStringLiteral("run 2"));

        const auto refusing = [&]() -> QString {
            saveRow(database(), QStringLiteral("refused"));
            db::rollBackWith(QStringLiteral("refused"));
        };
        QCOMPARE(db::runInTransaction(database(), refusing), QStringLiteral("refused"));
        QCOMPARE(savedRows(), 1);
        db::runInTransaction(database(), [&] {
            saveRow(database(), QStringLiteral("outer"));
            QCOMPARE(db::runInTransaction(database(), refusing), QStringLiteral("refused"));
        });
        QCOMPARE(database().firstColumnTexts(QStringLiteral("SELECT sname FROM RetryProbe ORDER BY sname")),
                 (QStringList{QStringLiteral("outer"), QStringLiteral("run 2")}));
    }

    // Another workstation holds the lock the save needs a little longer than
    // the save waits for it: the save is run again and goes through.
    void aSaveMeetingAnotherWorkstationsLockGoesThrough()
    {
        testsupport::resetSharedDatabase();
        database().exec(QStringLiteral("CREATE TABLE RetryProbe (sname VARCHAR(20))"));
        const bool postgres = testsupport::onPostgres();
        // The save gives up waiting for the lock after 100 ms, well before the other commits.
        const testsupport::ShortLockWait shortWait;
        const qint64 retriesBefore = db::transactionRetries();
        const QString failure = testsupport::saveWhileAnotherSaves(
            [&] {
                db::Database& other = modMain::gcnMain();
                if (postgres)
                    other.exec(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {4242});
                saveRow(other, QStringLiteral("other"));
            },
            [&] {
                db::runInTransaction(database(), [&] {
                    if (postgres) {
                        database().exec(QStringLiteral("SET LOCAL lock_timeout = '100ms'"));
                        database().exec(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {4242});
                    }
                    saveRow(database(), QStringLiteral("mine"));
                });
            },
            400);
        QCOMPARE(failure, QString());
        QVERIFY(db::transactionRetries() > retriesBefore);
        QCOMPARE(savedRows(), 2);
    }
};

} // namespace tst_transaction_retry

SCHOOL_TEST_MAIN(tst_transaction_retry::TransactionRetryTest)
#include "tst_transaction_retry.moc"
