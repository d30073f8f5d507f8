#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"
#include "shell/user_types.h"
#include "support/concurrent_work.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QThread>
#include <QtTest>
#include <atomic>
#include <limits>
#include <stdexcept>
#include <thread>

namespace tst_concurrent_ids {

namespace {

db::Database& database()
{
    return modMain::gcnMain();
}

// One hobby under a new id, as a code-table save writes it.
void addHobby(const QString& name)
{
    db::Transaction transaction(database());
    const int id = db::nextId(database(), QStringLiteral("Hobbies"), QStringLiteral("id"),
                              std::numeric_limits<int>::max());
    database().exec(QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (?, ?)"), {id, name});
    transaction.commit();
}

} // namespace

class ConcurrentIdsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetSharedDatabase(); }

    // Workstations taking ids of one table at the same moment each get their
    // own, and none is refused.
    void idsTakenAtOnceAreDistinct()
    {
        constexpr int workstations = 6;
        constexpr int eachSaves = 8;
        const QStringList outcomes = testsupport::runAtOnce(workstations, [](int place) {
            for (int k = 0; k < eachSaves; ++k)
                addHobby(QStringLiteral("HOBBY %1.%2").arg(place).arg(k));
        });
        QCOMPARE(outcomes, QStringList(workstations));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Hobbies")), workstations * eachSaves);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(DISTINCT id) FROM Hobbies")), workstations * eachSaves);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT max(id) FROM Hobbies")), workstations * eachSaves);
    }

    // Two workstations adding a user type of one name at once: one stores it,
    // the other is told the name exists.
    void oneNameAddedAtOnceIsStoredOnce()
    {
        std::atomic<int> added = 0;
        const QStringList outcomes = testsupport::runAtOnce(4, [&added](int place) {
            if (shell::user_types::insertUnlessNamed(modMain::gcnMain(), 2, place % 2 ? QStringLiteral("CLERK") : QStringLiteral("clerk ")))
                ++added;
        });
        QCOMPARE(outcomes, QStringList(4));
        QCOMPARE(added.load(), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM UserTypes WHERE upper(rtrim(Type)) = 'CLERK'")), 1);
    }

    // Outside a transaction the lock would end before the write it guards.
    void takingAnIdOutsideATransactionIsRefused()
    {
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::nextId(database(), QStringLiteral("Hobbies"), QStringLiteral("id"), 100));
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::lockName(database(), QStringLiteral("Hobbies.id")));
        QCOMPARE(db::proposedId(database(), QStringLiteral("Hobbies"), QStringLiteral("id"), 100), 1);
    }

    // A window shows an id before its save; the save keeps it while it is
    // free and takes the next one when another workstation took it meanwhile.
    void aShownIdIsKeptWhileFree_data()
    {
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("saved");
        QTest::newRow("free, the next") << QList<int>{1, 2} << 3 << 3;
        QTest::newRow("taken meanwhile") << QList<int>{1, 2, 3} << 3 << 4;
        QTest::newRow("a free gap") << QList<int>{1, 3} << 2 << 2;
    }
    void aShownIdIsKeptWhileFree()
    {
        QFETCH(QList<int>, stored);
        QFETCH(int, shown);
        QFETCH(int, saved);
        for (const int id : stored)
            database().exec(QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (?, 'OLD')"), {id});
        db::Transaction transaction(database());
        QCOMPARE(db::claimShownId(database(), QStringLiteral("Hobbies"), QStringLiteral("id"), 100, shown), saved);
    }

    // A second workstation's id waits for the first's transaction, then follows it.
    void aSecondWorkstationWaitsForTheFirst()
    {
        db::Transaction transaction(database());
        QCOMPARE(db::nextId(database(), QStringLiteral("Hobbies"), QStringLiteral("id"), 100), 1);
        database().exec(QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (1, 'FIRST')"));
        std::atomic<int> otherId = 0;
        QStringList outcomes;
        std::thread other([&] {
            outcomes = testsupport::runAtOnce(1, [&](int) {
                db::Transaction second(database());
                otherId = db::nextId(database(), QStringLiteral("Hobbies"), QStringLiteral("id"), 100);
                second.commit();
            });
        });
        QTest::qWait(300);
        QCOMPARE(otherId.load(), 0);
        transaction.commit();
        other.join();
        QCOMPARE(outcomes, QStringList{QString()});
        QCOMPARE(otherId.load(), 2);
    }

    // The lock on a name is taken before the rows are held, in the one
    // statement: another workstation holding the lock may still write the
    // rows (as a save naming a code does through its reference) while this
    // one waits, with no deadlock.
    void theNamedLockComesBeforeTheRows()
    {
        if (!testsupport::onPostgres())
            QSKIP("SQLite's write lock is taken when the transaction begins.");
        database().exec(QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (1, 'CHESS')"));
        const QString name = QStringLiteral("Hobbies.1");
        std::atomic<bool> locked = false;
        QStringList outcomes;
        std::thread other([&] {
            outcomes = testsupport::runAtOnce(1, [&](int) {
                db::Transaction holder(database());
                db::lockName(database(), name);
                locked = true;
                QThread::msleep(300);
                database().exec(QStringLiteral("UPDATE Hobbies SET Name = 'DRAUGHTS' WHERE id = 1"));
                holder.commit();
            });
        });
        while (!locked)
            QThread::msleep(5);
        const QString waited = testsupport::refusalOf([&] {
            db::Transaction transaction(database());
            db::lockNameThenRows(database(), name, QStringLiteral("Hobbies"), QStringLiteral("id = ?"), {1});
        });
        other.join();
        QCOMPARE(waited, QString());
        QCOMPARE(outcomes, QStringList{QString()});
        QCOMPARE(database().scalar(QStringLiteral("SELECT Name FROM Hobbies WHERE id = 1")).toString().trimmed(),
                 QStringLiteral("DRAUGHTS"));
    }

    // A lock the transaction holds is not asked of the server again (a save
    // takes its codes' locks before reading what it keeps, then checks the
    // codes under the same locks); one taken alone after it was held shared
    // is, and so is one let go of with a savepoint rolled back or with the
    // transaction's end.
    void aLockHeldIsNotAskedAgain()
    {
        if (!testsupport::onPostgres())
            QSKIP("SQLite's write lock is taken when the transaction begins: no lock is asked for.");
        const auto sent = [](const std::function<void()>& work) {
            const int before = database().statementsRun();
            work();
            return database().statementsRun() - before;
        };
        const QStringList codes{QStringLiteral("Hobbies.1"), QStringLiteral("Hobbies.2")};
        {
            db::Transaction transaction(database());
            QCOMPARE(sent([&] { db::lockNamesShared(database(), codes); }), 1);
            QCOMPARE(sent([&] { db::lockNamesShared(database(), codes); }), 0);
            QCOMPARE(sent([&] { db::lockName(database(), codes.first()); }), 1);
            QCOMPARE(sent([&] { db::lockNames(database(), codes); }), 1);
            QCOMPARE(sent([&] { db::lockNamesShared(database(), codes); }), 0);
            QVERIFY(!testsupport::refusalOf([] {
                         db::Transaction inner(database());
                         db::lockName(database(), QStringLiteral("Hobbies.3"));
                         throw std::runtime_error("rolled back");
                     }).isEmpty());
            QCOMPARE(sent([] { db::lockName(database(), QStringLiteral("Hobbies.3")); }), 1);
            transaction.commit();
        }
        db::Transaction next(database());
        QCOMPARE(sent([&] { db::lockName(database(), codes.first()); }), 1);
    }
};

} // namespace tst_concurrent_ids

SCHOOL_TEST_MAIN(tst_concurrent_ids::ConcurrentIdsTest)
#include "tst_concurrent_ids.moc"
