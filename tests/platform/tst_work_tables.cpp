#include "platform/db/connection_string.h"
#include "platform/db/database.h"
#include "platform/db/migrations.h"
#include "platform/db/work_tables.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QDateTime>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <barrier>

namespace tst_work_tables {

namespace {

db::Database& database()
{
    return modMain::gcnMain();
}

void createWorkTable(db::Database& db)
{
    db.exec(QStringLiteral("CREATE TABLE TestWork (nSessionId BIGINT NOT NULL, sname VARCHAR(20))"));
    db.exec(QStringLiteral("INSERT INTO WorkTables (sTableName) VALUES (?)"), {QStringLiteral("TestWork")});
}

void fillNames(db::Database& db, const QStringList& names)
{
    db::fillWorkTable(db, QStringLiteral("testwork"), [&](qint64 session) {
        for (const QString& name : names)
            db.exec(QStringLiteral("INSERT INTO TestWork (nSessionId, sname) VALUES (?, ?)"), {session, name});
    });
}

// What the connection's report would print: its own session's rows.
QStringList ownRows(db::Database& db)
{
    QStringList names;
    QSqlQuery query = db.exec(QStringLiteral("SELECT sname FROM TestWork WHERE nSessionId = ? ORDER BY sname"),
                              {db::sessionId(db)});
    while (query.next())
        names << query.value(0).toString();
    return names;
}

QStringList allRows()
{
    QStringList rows;
    QSqlQuery query = database().exec(QStringLiteral("SELECT sname FROM TestWork ORDER BY sname"));
    while (query.next())
        rows << query.value(0).toString();
    return rows;
}

} // namespace

class WorkTablesTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        testsupport::resetDatabase();
        createWorkTable(database());
    }

    // Two workstations print the same report at once: each fill clears and
    // reads back only its own session's rows.
    void twoWorkstationsReadOnlyTheirOwnRows()
    {
        QTemporaryDir folder;
        std::unique_ptr<db::Database> other;
        if (testsupport::onPostgres()) {
            other = testsupport::openSecondConnection();
        } else {
            // An in-memory database has no second connection: both open one file.
            db::ConnectionString file;
            file.database = folder.filePath(QStringLiteral("school.db"));
            database().close();
            database().open(file);
            db::MigrationRunner(database()).applyAll();
            createWorkTable(database());
            other = std::make_unique<db::Database>();
            other->open(file);
        }
        QVERIFY(db::sessionId(database()) > 0);
        QVERIFY(db::sessionId(*other) > 0);
        QVERIFY(db::sessionId(database()) != db::sessionId(*other));

        fillNames(database(), {QStringLiteral("old")});
        db::fillWorkTable(database(), QStringLiteral("TestWork"), [&](qint64 session) {
            // On PostgreSQL the other workstation's whole fill runs while this
            // one's is open; SQLite lets one writer at a time, so it waits there.
            if (testsupport::onPostgres())
                fillNames(*other, {QStringLiteral("b1"), QStringLiteral("b2")});
            for (const char* name : {"a1", "a2", "a3"})
                database().exec(QStringLiteral("INSERT INTO TestWork (nSessionId, sname) VALUES (?, ?)"),
                                {session, QString::fromLatin1(name)});
        });
        if (!testsupport::onPostgres())
            fillNames(*other, {QStringLiteral("b1"), QStringLiteral("b2")});

        QCOMPARE(ownRows(database()), (QStringList{"a1", "a2", "a3"}));
        QCOMPARE(ownRows(*other), (QStringList{"b1", "b2"}));

        // A refill replaces only this session's rows; a failing one leaves them as they were.
        fillNames(*other, {QStringLiteral("b3")});
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, db::fillWorkTable(database(), QStringLiteral("TestWork"), [&](qint64) {
                                     throw std::runtime_error("the report's query failed");
                                 }));
        QCOMPARE(ownRows(database()), (QStringList{"a1", "a2", "a3"}));
        QCOMPARE(ownRows(*other), QStringList{QStringLiteral("b3")});

        other.reset();
        if (!testsupport::onPostgres())
            testsupport::resetDatabase();
    }

    // Many programs' threads, each with its own connection, begin and end
    // sessions and fill their rows at the same moments: each keeps its session
    // while it works, reads back exactly its own rows, and no two connections
    // share a session.
    void sessionsOfManyConnectionsAtOnceStayApart()
    {
        testsupport::resetSharedDatabase();
        createWorkTable(database());
        constexpr int kThreads = 16;
        constexpr int kRounds = 40;
        std::barrier together(kThreads);
        QVector<qint64> ids(kThreads);
        const QStringList outcomes = testsupport::runAtOnce(kThreads, [&](int k) {
            db::Database& connection = modMain::gcnMain();
            const QStringList names{QStringLiteral("t%1a").arg(k), QStringLiteral("t%1b").arg(k)};
            for (int round = 0; round < kRounds; ++round) {
                // Every thread takes a new session at the same moment, and reads
                // its own while the others take theirs.
                together.arrive_and_wait();
                const qint64 id = db::sessionId(connection);
                for (int read = 0; read < 20000; ++read)
                    if (db::sessionId(connection) != id)
                        throw std::runtime_error("the connection's session changed while it worked");
                fillNames(connection, names);
                if (db::sessionId(connection) != id || ownRows(connection) != names)
                    throw std::runtime_error("the rows read back are not the connection's own");
                ids[k] = id;
                if (round + 1 < kRounds)
                    db::endSession(connection);
            }
        });
        QCOMPARE(outcomes, QStringList(kThreads));
        QCOMPARE(QSet<qint64>(ids.cbegin(), ids.cend()).size(), kThreads);
        QCOMPARE(allRows().size(), 2 * kThreads);
        testsupport::resetDatabase();
        createWorkTable(database());
    }

    void onlyRegisteredTablesAreFilled()
    {
        database().exec(QStringLiteral("CREATE TABLE NotWork (nSessionId BIGINT)"));
        for (const QString& table : {QStringLiteral("NotWork"), QStringLiteral("TestWork; DROP TABLE Users")}) {
            QVERIFY_THROWS_EXCEPTION(db::DbError, db::fillWorkTable(database(), table, [](qint64) {}));
            QVERIFY_THROWS_EXCEPTION(db::DbError, db::updateWorkTable(database(), table, [](qint64) {}));
        }
    }

    // A fill that brings the session's rows up to date itself finds them
    // there, and writes them in the session's name.
    void anUpdateFindsTheSessionsRows()
    {
        fillNames(database(), {QStringLiteral("ANN"), QStringLiteral("BEN")});
        db::updateWorkTable(database(), QStringLiteral("TestWork"), [&](qint64 session) {
            database().exec(QStringLiteral("UPDATE TestWork SET sname = 'BETH' WHERE nSessionId = ? AND sname = 'BEN'"),
                            {session});
            database().exec(QStringLiteral("INSERT INTO TestWork (nSessionId, sname) VALUES (?, 'CAL')"), {session});
        });
        QCOMPARE(ownRows(database()), (QStringList{QStringLiteral("ANN"), QStringLiteral("BETH"), QStringLiteral("CAL")}));
    }

    // Tables filled together: this session's rows of each are replaced in one
    // go, another session's stay; a fill naming an unregistered table, or one
    // that fails, leaves every table as it was. The fill's commit does not wait
    // for the disk on SQLite, and the connection keeps its own safety level.
    void tablesFilledTogether()
    {
        testsupport::resetSharedDatabase();
        createWorkTable(database());
        database().exec(QStringLiteral("CREATE TABLE TestWorkParts (nSessionId BIGINT NOT NULL, sname VARCHAR(20))"));
        database().exec(QStringLiteral("INSERT INTO WorkTables (sTableName) VALUES ('TestWorkParts')"));
        std::unique_ptr<db::Database> other = testsupport::openSecondConnection();
        const auto fill = [](db::Database& db, const QStringList& tables, const QString& name) {
            db::fillWorkTables(db, tables, [&](qint64 session) {
                db.exec(QStringLiteral("INSERT INTO TestWork (nSessionId, sname) VALUES (?, ?)"), {session, name});
                db.exec(QStringLiteral("INSERT INTO TestWorkParts (nSessionId, sname) VALUES (?, ?)"),
                        {session, name + QStringLiteral(" part")});
            });
        };
        const auto rowsOf = [](db::Database& db) {
            const db::QueryRows rows = db.readAll(
                QStringLiteral("SELECT sname FROM TestWork WHERE nSessionId = ? UNION ALL "
                               "SELECT sname FROM TestWorkParts WHERE nSessionId = ? ORDER BY 1"),
                {db::sessionId(db), db::sessionId(db)});
            QStringList names;
            for (const QVariantList& row : rows.rows)
                names << row.constFirst().toString();
            return names;
        };
        const QVariant safety = testsupport::onPostgres() ? QVariant() : database().scalar(QStringLiteral("PRAGMA synchronous"));
        const QStringList both{QStringLiteral("TestWork"), QStringLiteral("TestWorkParts")};
        fill(database(), both, QStringLiteral("first"));
        fill(*other, both, QStringLiteral("theirs"));
        fill(database(), both, QStringLiteral("second"));
        QCOMPARE(rowsOf(database()), (QStringList{"second", "second part"}));
        QCOMPARE(rowsOf(*other), (QStringList{"theirs", "theirs part"}));

        database().exec(QStringLiteral("CREATE TABLE NotWork (nSessionId BIGINT)"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, fill(database(), both + QStringList{"NotWork"}, QStringLiteral("third")));
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::fillWorkTables(database(), both, [](qint64) {
                                     database().exec(QStringLiteral("INSERT INTO NoSuchTable (n) VALUES (?)"), {1});
                                 }));
        QCOMPARE(rowsOf(database()), (QStringList{"second", "second part"}));
        if (!testsupport::onPostgres())
            QCOMPARE(database().scalar(QStringLiteral("PRAGMA synchronous")), safety);
        other.reset();
    }

    // A program starting removes the rows of sessions that ended: not seen for
    // a day, or gone from WorkSessions; a session still running keeps its rows.
    // A clean end takes the program's own rows and session with it.
    void endedSessionsLoseTheirRows()
    {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const QList<std::pair<qint64, qint64>> sessions{{11, now - db::kSessionLifetimeSeconds - 60}, {12, now - 3600}};
        for (const auto& [id, seen] : sessions)
            database().exec(QStringLiteral("INSERT INTO WorkSessions (nSessionId, nLastSeen) VALUES (?, ?)"), {id, seen});
        const QList<std::pair<qint64, QString>> rows{
            {11, QStringLiteral("stale")}, {12, QStringLiteral("running")}, {13, QStringLiteral("ended cleanly")}};
        for (const auto& [id, name] : rows)
            database().exec(QStringLiteral("INSERT INTO TestWork (nSessionId, sname) VALUES (?, ?)"), {id, name});

        db::beginSession(database());
        fillNames(database(), {QStringLiteral("mine")});
        QCOMPARE(allRows(), (QStringList{"mine", "running"}));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM WorkSessions WHERE nSessionId IN (11, 12, ?)"),
                                    {db::sessionId(database())}),
                 2);

        db::endSession(database());
        QCOMPARE(allRows(), QStringList{QStringLiteral("running")});
        QCOMPARE(testsupport::count(QStringLiteral("SELECT nSessionId FROM WorkSessions")), 12);
    }
};

} // namespace tst_work_tables

SCHOOL_TEST_MAIN(tst_work_tables::WorkTablesTest)
#include "tst_work_tables.moc"
