// An upgrade is one step: whatever stops it (a failing statement, the
// program killed), the school's database is left at the old version or the
// new one complete, on both databases.
#include "platform/db/column_lengths.h"
#include "platform/db/connection_string.h"
#include "platform/db/database.h"
#include "platform/db/migrations.h"
#include "platform/db/transaction.h"
#include "platform/db/write_check.h"
#include "support/killed_start.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <future>
#include <memory>

namespace tst_upgrade_step {

using testsupport::testConnection;

namespace {

// The school of these tests: one file of the old release, with a row and
// text columns (so SQLite has length triggers) and a table no later file
// changes, and the two files of the new one: a new table, a column added, a
// column the old triggers name dropped (which SQLite refuses until they are
// set aside), the rows written again and a column let take NULL (SQLite
// makes the table again around its rows).
const char* const kOldFile = "0001_up_old.sql";
const QByteArray kOldText = "CREATE TABLE UpOld (nid INTEGER NOT NULL PRIMARY KEY, sname VARCHAR(4) NOT NULL, sgone VARCHAR(5));\n"
                            "INSERT INTO UpOld (nid, sname, sgone) VALUES (1, 'ABCD', 'GONE');\n"
                            "CREATE TABLE UpKept (nid INTEGER NOT NULL PRIMARY KEY, sname VARCHAR(4));\n"
                            "INSERT INTO UpKept (nid, sname) VALUES (1, 'KEPT');\n";
const std::pair<const char*, QByteArray> kNewFiles[] = {
    {"0002_up_new.sql", "CREATE TABLE UpNew (nid INTEGER NOT NULL PRIMARY KEY, scode VARCHAR(3));\n"
                        "INSERT INTO UpNew (nid, scode) VALUES (1, 'ABC');\n"
                        "ALTER TABLE UpOld ADD COLUMN snote VARCHAR(6);\n"},
    {"0003_up_drop.sql", "ALTER TABLE UpOld DROP COLUMN sgone;\n"
                         "UPDATE UpOld SET snote = 'NOTE';\n"
                         "CREATE INDEX UpNewCode ON UpNew (scode);\n"
                         "{ALLOW NULL UpOld (sname)};\n"}};
const QString kNewest = QStringLiteral("0003_up_drop.sql");

void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("Cannot write %s", qPrintable(path));
    file.write(text);
}

void writeNewFiles(const QString& folder)
{
    for (const auto& [name, text] : kNewFiles)
        writeFile(QDir(folder).filePath(QString::fromLatin1(name)), text);
}

void useSchema(db::Database& database, const QString& schema)
{
    if (database.driver() == db::Driver::PostgreSQL)
        database.exec(QStringLiteral("SET search_path TO %1").arg(schema));
}

// A database of the test's own: the SQLite file given (in memory when none),
// or on PostgreSQL the empty schema `schema` of the test program's database.
std::unique_ptr<db::Database> openEmpty(const QString& schema, const QString& sqliteFile = QString())
{
    auto database = std::make_unique<db::Database>();
    db::ConnectionString connection = testConnection();
    if (connection.driver == db::Driver::SQLite && !sqliteFile.isEmpty())
        connection.database = sqliteFile;
    database->open(connection);
    if (database->driver() == db::Driver::PostgreSQL) {
        database->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
        database->exec(QStringLiteral("CREATE SCHEMA %1").arg(schema));
        useSchema(*database, schema);
    }
    return database;
}

// The old release's school, made afresh from its one file, alone in `folder`.
std::unique_ptr<db::Database> openOldSchool(const QString& folder, const QString& schema,
                                            const QString& sqliteFile = QString())
{
    for (const auto& [name, text] : kNewFiles)
        QFile::remove(QDir(folder).filePath(QString::fromLatin1(name)));
    writeFile(QDir(folder).filePath(QString::fromLatin1(kOldFile)), kOldText);
    auto database = openEmpty(schema, sqliteFile);
    if (db::MigrationRunner(*database, folder).applyAll() != 1)
        qFatal("The old school was not made");
    return database;
}

QStringList texts(db::Database& database, const QString& sql)
{
    QStringList rows;
    QSqlQuery query = database.exec(sql);
    while (query.next()) {
        QStringList values;
        for (int column = 0; column < query.record().count(); ++column)
            values << query.value(column).toString();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// The school's columns the planner has statistics of, on PostgreSQL.
QStringList sampled(db::Database& database)
{
    if (database.driver() != db::Driver::PostgreSQL)
        return {};
    return texts(database, QStringLiteral("SELECT DISTINCT tablename || ' ' || attname FROM pg_stats "
                                          "WHERE schemaname = current_schema() AND tablename LIKE 'up%' ORDER BY 1"));
}

// Everything of the database an upgrade writes: the schema (SQLite's as its
// catalogue holds it, triggers included; PostgreSQL's columns, indexes and
// functions), the applied files, the kept column lengths, the rows and the
// statistics.
QStringList upgradeState(db::Database& database)
{
    QStringList state;
    if (database.driver() == db::Driver::SQLite) {
        state << texts(database, QStringLiteral("SELECT type, name, sql FROM sqlite_master "
                                                "WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY type, name"));
    } else {
        state << texts(database, QStringLiteral("SELECT table_name, column_name, data_type, character_maximum_length "
                                                "FROM information_schema.columns WHERE table_schema = current_schema() "
                                                "ORDER BY table_name, column_name"))
              << texts(database, QStringLiteral("SELECT indexname, replace(indexdef, current_schema() || '.', '') FROM pg_indexes "
                                                "WHERE schemaname = current_schema() ORDER BY indexname"))
              << texts(database, QStringLiteral("SELECT p.proname, md5(p.prosrc) FROM pg_proc p "
                                                "JOIN pg_namespace n ON n.oid = p.pronamespace "
                                                "WHERE n.nspname = current_schema() ORDER BY p.proname"));
    }
    state << texts(database, QStringLiteral("SELECT sversion, schecksum, nlengthskept FROM SchemaVersion ORDER BY sversion"))
          << texts(database, QStringLiteral("SELECT sversion, stable, scolumn, nlength, nfixed, nposition "
                                            "FROM SchemaColumnLengths ORDER BY stable, scolumn"))
          << texts(database, QStringLiteral("SELECT * FROM UpOld ORDER BY nid")) << sampled(database);
    const bool upgraded = database.scalar(QStringLiteral("SELECT count(*) FROM SchemaVersion WHERE sversion = ?"),
                                          {kNewest})
                              .toInt()
                          == 1;
    if (upgraded)
        state << texts(database, QStringLiteral("SELECT * FROM UpNew ORDER BY nid"));
    return state;
}

// Whether the column refuses a text longer than it holds, as it should on
// both databases (SQLite through its length triggers). Nothing is kept.
bool refusesOverlong(db::Database& database, const QString& table, const QString& column, const QString& text)
{
    db::Transaction attempt(database);
    try {
        database.exec(QStringLiteral("INSERT INTO %1 (nid, %2) VALUES (99, ?)").arg(table, column), {text});
    } catch (const db::DbError& error) {
        return error.kind() == db::DbError::Kind::ValueTooLong;
    }
    return false;
}

QString keptLengthsVersion(db::Database& database)
{
    return texts(database, QStringLiteral("SELECT DISTINCT sversion FROM SchemaColumnLengths")).join(QLatin1Char(','));
}

// What is true of the old release's school however an upgrade was stopped.
QString oldSchoolFault(db::Database& database, const QStringList& oldState)
{
    const QStringList state = upgradeState(database);
    if (state != oldState)
        return QStringLiteral("the database is neither old nor new:\n  %1\nwhere the old one was\n  %2")
            .arg(state.join(QStringLiteral("\n  ")), oldState.join(QStringLiteral("\n  ")));
    if (!refusesOverlong(database, QStringLiteral("UpOld"), QStringLiteral("sname"), QStringLiteral("ABCDEFGH")))
        return QStringLiteral("UpOld.sname took a text beyond its 4 characters");
    if (keptLengthsVersion(database) != QLatin1String(kOldFile))
        return QStringLiteral("the column lengths are kept for %1").arg(keptLengthsVersion(database));
    return QString();
}

// What is true of the new release's school: what an upgrade never stopped
// leaves (`reference`), with the new columns' lengths kept and enforced.
QString newSchoolFault(db::Database& database, const QStringList& reference)
{
    const QStringList state = upgradeState(database);
    if (state != reference)
        return QStringLiteral("the upgraded database is\n  %1\nwhere an upgrade never stopped leaves\n  %2")
            .arg(state.join(QStringLiteral("\n  ")), reference.join(QStringLiteral("\n  ")));
    if (!refusesOverlong(database, QStringLiteral("UpNew"), QStringLiteral("scode"), QStringLiteral("ABCD")))
        return QStringLiteral("UpNew.scode took a text beyond its 3 characters");
    if (!refusesOverlong(database, QStringLiteral("UpOld"), QStringLiteral("snote"), QStringLiteral("ABCDEFG")))
        return QStringLiteral("UpOld.snote took a text beyond its 6 characters");
    if (keptLengthsVersion(database) != kNewest)
        return QStringLiteral("the column lengths are kept for %1").arg(keptLengthsVersion(database));
    return QString();
}

// The state an upgrade that nothing stopped leaves, on a database of its own.
QStringList referenceUpgrade()
{
    QTemporaryDir folder;
    auto database = openOldSchool(folder.path(), QStringLiteral("t_upgrade_reference"));
    writeNewFiles(folder.path());
    if (db::MigrationRunner(*database, folder.path()).startUp() != 2)
        qFatal("The reference upgrade applied another number of files");
    return upgradeState(*database);
}

// Fails the statement numbered `failAt` (from 1) of those sent while it is
// set, but never a rollback: a connection whose rollback fails is lost, and
// its server ends the transaction itself (the killed upgrade shows that).
class FailingStatement {
public:
    explicit FailingStatement(int failAt)
        : m_check([this, failAt](const QString& sql) {
              if (sql.startsWith(QLatin1String("ROLLBACK"), Qt::CaseInsensitive))
                  return;
              if (++m_sent == failAt) {
                  m_failed = sql;
                  throw db::DbError::other(QStringLiteral("stopped here by the test"));
              }
          })
    {
        db::setStatementCheck(&m_check);
    }
    ~FailingStatement() { db::setStatementCheck(nullptr); }
    FailingStatement(const FailingStatement&) = delete;
    FailingStatement& operator=(const FailingStatement&) = delete;

    // The statement failed, empty while none was.
    const QString& failed() const { return m_failed; }

private:
    int m_sent = 0;
    QString m_failed;
    db::StatementCheck m_check;
};

} // namespace

class UpgradeStepTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        db::setStatementCheck(nullptr);
        db::MigrationRunner::setUpgradeStep({});
    }

    void cleanupTestCase()
    {
        if (!testsupport::onPostgres())
            return;
        db::Database database;
        database.open(testConnection());
        for (const char* schema : {"t_upgrade_reference", "t_upgrade_failing", "t_upgrade_killed", "t_upgrade_hook",
                                   "t_upgrade_behind", "t_upgrade_race", "t_upgrade_lock", "t_upgrade_statistics"})
            database.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(QLatin1String(schema)));
    }

    // The start that upgrades fails at its first statement, then at its
    // second, and so on until none fails: after each failure that stops it
    // the database is the old release's as it was, and the program's registry
    // of column lengths too; where the start goes on past a failed look (a
    // version table read as missing), it is the new release's, complete.
    void upgradeFailingAtAnyStatementLeavesTheOldSchool()
    {
        const QStringList reference = referenceUpgrade();
        QTemporaryDir folder;
        const QString schema = QStringLiteral("t_upgrade_failing");
        auto database = openOldSchool(folder.path(), schema);
        const QStringList oldState = upgradeState(*database);
        writeNewFiles(folder.path());
        int stopped = 0;
        int failAt = 1;
        for (;; ++failAt) {
            QVERIFY2(failAt < 1000, "the upgrade never ended");
            FailingStatement failing(failAt);
            bool wentThrough = false;
            try {
                QCOMPARE(db::MigrationRunner(*database, folder.path()).startUp(), 2);
                wentThrough = true;
            } catch (const db::DbError& error) {
                QVERIFY2(!failing.failed().isEmpty(), qPrintable(error.description()));
            }
            db::setStatementCheck(nullptr);
            const QString where = QStringLiteral("At statement %1 (%2): ").arg(failAt).arg(failing.failed());
            if (wentThrough) {
                const QString fault = newSchoolFault(*database, reference);
                QVERIFY2(fault.isEmpty(), qPrintable(where + fault));
                QCOMPARE(db::columnLength(QStringLiteral("UpNew"), QStringLiteral("scode")), 3);
                QCOMPARE(db::columnLength(QStringLiteral("UpOld"), QStringLiteral("sgone")), -1);
                if (failing.failed().isEmpty())
                    break;
                database.reset();
                database = openOldSchool(folder.path(), schema);
                writeNewFiles(folder.path());
                continue;
            }
            ++stopped;
            const QString fault = oldSchoolFault(*database, oldState);
            QVERIFY2(fault.isEmpty(), qPrintable(where + fault));
            QCOMPARE(db::columnLength(QStringLiteral("UpNew"), QStringLiteral("scode")), -1);
            QCOMPARE(db::columnLength(QStringLiteral("UpOld"), QStringLiteral("sgone")), 5);
        }
        // Most steps of the upgrade stop it when they fail.
        QVERIFY2(stopped > 15, qPrintable(QString::number(stopped)));
    }

    // The program killed (kill -9) just before each statement of its start
    // in turn, on an SQLite file or a PostgreSQL server: the next look finds
    // the old release's school, until a start goes through and leaves the
    // new release's, complete.
    void upgradeKilledAtAnyStatementLeavesTheOldSchool()
    {
        const QStringList reference = referenceUpgrade();
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("school.db"));
        const QString schema = QStringLiteral("t_upgrade_killed");
        const QString schemaFolder = folder.filePath(QStringLiteral("schema"));
        QVERIFY(QDir().mkpath(schemaFolder));
        auto database = openOldSchool(schemaFolder, schema, file);
        const QStringList oldState = upgradeState(*database);
        writeNewFiles(schemaFolder);
        int killAt = 1;
        for (;; ++killAt) {
            QVERIFY2(killAt < 1000, "the upgrade never ended");
            if (testsupport::killedStartEnded({file, schema, schemaFolder}, killAt))
                break;
            const QString fault = oldSchoolFault(*database, oldState);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("Killed before statement %1: %2").arg(killAt).arg(fault)));
        }
        qInfo("The upgrade was killed at each of its %d statements before one went through.", killAt - 1);
        QVERIFY2(killAt > 15, qPrintable(QString::number(killAt)));
        const QString fault = newSchoolFault(*database, reference);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The program's upgrade step runs inside the upgrade's transaction, after
    // the files and the column lengths, only when a file was applied; what it
    // throws takes the whole upgrade back.
    void upgradeStepRunsInsideTheUpgrade()
    {
        QTemporaryDir folder;
        auto database = openOldSchool(folder.path(), QStringLiteral("t_upgrade_hook"));
        const QStringList oldState = upgradeState(*database);
        writeNewFiles(folder.path());
        QStringList seen;
        bool refuse = true;
        db::MigrationRunner::setUpgradeStep([&](db::Database& upgrading) {
            seen << QStringLiteral("depth %1, %2 new rows, lengths of %3")
                        .arg(upgrading.transactionDepth())
                        .arg(upgrading.scalar(QStringLiteral("SELECT count(*) FROM UpNew")).toInt())
                        .arg(keptLengthsVersion(upgrading));
            if (refuse)
                throw db::DbError::other(QStringLiteral("The step refused the upgraded data."));
        });
        try {
            db::MigrationRunner(*database, folder.path()).startUp();
            QFAIL("the upgrade went through its refusing step");
        } catch (const db::DbError& error) {
            QCOMPARE(error.description(), QStringLiteral("The step refused the upgraded data."));
        }
        const QString expected = QStringLiteral("depth 1, 1 new rows, lengths of %1").arg(kNewest);
        QCOMPARE(seen, QStringList{expected});
        const QString fault = oldSchoolFault(*database, oldState);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        refuse = false;
        QCOMPARE(db::MigrationRunner(*database, folder.path()).startUp(), 2);
        QCOMPARE(db::MigrationRunner(*database, folder.path()).applyAll(), 0);
        QCOMPARE(seen, (QStringList{expected, expected}));
        QCOMPARE(database->scalar(QStringLiteral("SELECT count(*) FROM SchemaVersion")).toInt(), 3);
    }

    // The upgrade of a school leaves the server's planner statistics of every
    // table whose rows, columns or indexes it changed, and of no other; a new
    // database is left to fill first.
    void upgradeGathersStatisticsOfWhatItChanged()
    {
        if (!testsupport::onPostgres())
            QSKIP("SQLite's plans are steered by the statements, without statistics");
        QTemporaryDir folder;
        auto database = openOldSchool(folder.path(), QStringLiteral("t_upgrade_statistics"));
        QCOMPARE(sampled(*database), QStringList());
        writeNewFiles(folder.path());
        QCOMPARE(db::MigrationRunner(*database, folder.path()).startUp(), 2);
        const QStringList rows = sampled(*database);
        const auto of = [&](const char* table) {
            return rows.filter(QRegularExpression(QStringLiteral("^%1 ").arg(QLatin1String(table)))).size();
        };
        QVERIFY2(of("upold") > 0 && of("upnew") > 0 && of("upkept") == 0, qPrintable(rows.join(QLatin1Char(','))));
    }

    // A schema file's statement meeting another workstation's lock (a
    // deadlock the server broke, an SQLite file busy beyond the wait): the
    // whole upgrade runs again after a short wait instead of refusing the start.
    void upgradeMeetingAPassingLockRunsAgain()
    {
        QTemporaryDir folder;
        auto database = openOldSchool(folder.path(), QStringLiteral("t_upgrade_lock"));
        writeNewFiles(folder.path());
        int met = 0;
        const db::StatementCheck lockedOnce = [&](const QString& sql) {
            if (sql.startsWith(QLatin1String("CREATE TABLE UpNew")) && met++ == 0)
                throw db::DbError::fromSql(QSqlError(QString(), QStringLiteral("database is locked"),
                                                     QSqlError::StatementError, QStringLiteral("5")));
        };
        db::setStatementCheck(&lockedOnce);
        QCOMPARE(db::MigrationRunner(*database, folder.path()).startUp(), 2);
        db::setStatementCheck(nullptr);
        QCOMPARE(met, 2);
        QCOMPARE(keptLengthsVersion(*database), kNewest);
    }

    // An earlier release's upgrade stopped between its last file and keeping
    // the column lengths (and, on SQLite, making the triggers): the next start
    // works them out again, on PostgreSQL too, and the start after it is the
    // one statement of a current schema again.
    void columnLengthsBehindTheSchemaAreKeptAgain_data()
    {
        QTest::addColumn<bool>("markKept"); // the version table as this release leaves it, or as before
        QTest::newRow("marked by this release") << true;
        QTest::newRow("version table of an earlier release") << false;
    }
    void columnLengthsBehindTheSchemaAreKeptAgain()
    {
        QFETCH(bool, markKept);
        const QStringList reference = referenceUpgrade();
        QTemporaryDir folder;
        auto database = openOldSchool(folder.path(), QStringLiteral("t_upgrade_behind"));
        writeNewFiles(folder.path());
        QCOMPARE(db::MigrationRunner(*database, folder.path()).applyAll(), 2);
        // What the earlier release left: the files applied, the lengths and the
        // triggers of the old schema, UpNew without triggers.
        database->exec(QStringLiteral("UPDATE SchemaColumnLengths SET sversion = ?"), {QString::fromLatin1(kOldFile)});
        database->exec(QStringLiteral("DELETE FROM SchemaColumnLengths WHERE stable IN ('UpNew', 'upnew')"));
        if (markKept)
            database->exec(QStringLiteral("UPDATE SchemaVersion SET nlengthskept = CASE WHEN sversion = ? THEN 1 END"),
                           {QString::fromLatin1(kOldFile)});
        else
            database->exec(QStringLiteral("ALTER TABLE SchemaVersion DROP COLUMN nlengthskept"));
        if (database->driver() == db::Driver::SQLite)
            for (const char* trigger : {"UpNew_length_insert", "UpNew_length_update"})
                database->exec(QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(trigger)));

        QCOMPARE(db::MigrationRunner(*database, folder.path()).startUp(), 0);
        const QString fault = newSchoolFault(*database, reference);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(db::columnLength(QStringLiteral("UpNew"), QStringLiteral("scode")), 3);

        const int before = database->statementsRun();
        QCOMPARE(db::MigrationRunner(*database, folder.path()).startUp(), 0);
        QCOMPARE(database->statementsRun() - before, 1);
    }

    // Two workstations starting the new release at once: one upgrades, the
    // other waits for it and then finds the schema current.
    void secondWorkstationWaitsForTheUpgrade()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("school.db"));
        const QString schema = QStringLiteral("t_upgrade_race");
        const QString schemaFolder = folder.filePath(QStringLiteral("schema"));
        QVERIFY(QDir().mkpath(schemaFolder));
        auto database = openOldSchool(schemaFolder, schema, file);
        writeNewFiles(schemaFolder);
        std::future<int> second;
        std::atomic<bool> secondEnded{false};
        db::MigrationRunner::setUpgradeStep([&](db::Database&) {
            second = std::async(std::launch::async, [&] {
                db::Database other;
                db::ConnectionString connection = testConnection();
                if (connection.driver == db::Driver::SQLite)
                    connection.database = file;
                other.open(connection);
                useSchema(other, schema);
                const int applied = db::MigrationRunner(other, schemaFolder).startUp();
                secondEnded = true;
                return applied;
            });
            // The second start is under way and waits for this one to commit.
            QTest::qWait(500);
            if (secondEnded)
                throw db::DbError::other(QStringLiteral("The second workstation did not wait for the upgrade."));
        });
        QCOMPARE(db::MigrationRunner(*database, schemaFolder).startUp(), 2);
        QVERIFY(second.valid());
        QCOMPARE(second.get(), 0);
        QCOMPARE(texts(*database, QStringLiteral("SELECT sversion FROM SchemaVersion ORDER BY sversion")),
                 (QStringList{QString::fromLatin1(kOldFile), QStringLiteral("0002_up_new.sql"), kNewest}));
    }
};

} // namespace tst_upgrade_step

SCHOOL_TEST_MAIN(tst_upgrade_step::UpgradeStepTest)
#include "tst_upgrade_step.moc"
