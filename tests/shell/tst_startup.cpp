/*
 * Checks how the program starts: reading database.ini, opening or creating the database it names,
 * and refusing with a single message when that fails or the database cannot be written. Most tests
 * use a temporary folder as the program folder. Some call the settings parser, db::requireWritable
 * or OpenDatabaseFromSettings directly, while the refusals shown to the user go through
 * shell::Main. The connection modMain::gcnMain() and the program folder are shared by the whole
 * process, so a test that opens the one closes it and a test that sets the other clears it.
 */
#include "platform/db/database.h"
#include "platform/db/migrations.h"
#include "platform/db/transaction.h"
#include "platform/db/write_access.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "shell/settings_file.h"
#include "shell/startup.h"
#include "support/read_only_access.h"
#include "settings_folder.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTemporaryDir>
#include <QtTest>

namespace tst_startup {

namespace {

// Writes database.ini with the connection string as the line after its header.
void writeSettings(const QString& folder, const QString& connStr)
{
    // A failed QVERIFY would only return from this helper and let the test run on without its
    // file, so the whole run is ended instead.
    if (!shelltest::writeSettingsFile(folder, QStringLiteral("[CONNSTR]\r\n%1\r\n").arg(connStr).toUtf8()))
        qFatal("Cannot write database.ini");
}

// Start-up as the program runs it, with the message it shows; the main window never appears.
QString refusalAtStartup(const QString& folder)
{
    // Returns the one message of a refused start. If the program started, a main window exists or
    // the number of messages is not one, it returns a text in brackets instead, which fails the
    // caller's check of how the message begins and shows what happened.
    modMain::setProgramFolder(folder);
    testsupport::MessageLog log;
    bool started = false;
    {
        // The inner block limits the other user to the call of Main. That user must be able to
        // reach the folder and read database.ini, so the callers set their modes beforehand.
        const testsupport::ActingAsOtherUser otherUser;
        started = shell::Main();
    }
    modMain::setProgramFolder(QString());
    if (started || shell::mdiORVIK::instance() || log.messages().size() != 1)
        return QStringLiteral("(started, or not one message: %1)").arg(log.texts().join(QLatin1Char('|')));
    return log.last();
}

// database.ini naming a database of the test's own: a new SQLite file in the
// folder, or a new schema on the test server that PGOPTIONS puts first in the
// connection's search path, as a server's administrator may.
class StartOnOwnDatabase {
public:
    // The old value of PGOPTIONS is taken before anything changes it, for the destructor to put
    // back. An object of this class must exist before the start it is meant for, since the start
    // reads both the settings file and the environment.
    explicit StartOnOwnDatabase(const QString& folder) : m_options(qgetenv("PGOPTIONS"))
    {
        if (!testsupport::onPostgres()) {
            // A name without a path: the start places the file in the program folder, not in the
            // current directory.
            writeSettings(folder, QStringLiteral("Driver=SQLite;Database=school.db"));
            return;
        }
        const db::ConnectionString server = testsupport::testConnection();
        {
            // This connection has a block of its own and opens before PGOPTIONS changes. The
            // PostgreSQL client library reads the variable when it connects, so only later
            // connections get the new search path.
            db::Database database;
            database.open(server);
            // A run that was broken off may have left the schema behind, and CREATE SCHEMA would
            // then fail.
            database.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema()));
            database.exec(QStringLiteral("CREATE SCHEMA %1").arg(schema()));
        }
        qputenv("PGOPTIONS", QStringLiteral("-c search_path=%1").arg(schema()).toUtf8());
        // The last three texts go into one call of arg, which replaces them together, so a percent
        // sign and digit in the user name or password are not taken for a place marker.
        writeSettings(folder, QStringLiteral("Driver=PostgreSQL;Server=%1;Port=%2;Database=%3;User ID=%4;Password=%5")
                                  .arg(server.server)
                                  .arg(server.port)
                                  .arg(server.database, server.user, server.password));
    }
    // Closes the shared connection before its schema is dropped. The test declares this object
    // after its temporary folder, so it is destroyed first and the SQLite file is also closed
    // before the folder is removed.
    ~StartOnOwnDatabase()
    {
        modMain::gcnMain().close();
        // Unset and set to nothing are different states; a null array means the variable was not
        // there, so it is removed again. This comes before the connection below, which then opens
        // without the test's search path.
        if (m_options.isNull())
            qunsetenv("PGOPTIONS");
        else
            qputenv("PGOPTIONS", m_options);
        if (!testsupport::onPostgres())
            return;
        db::Database database;
        database.open(testsupport::testConnection());
        database.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema()));
    }
    // A copy's destructor would drop the schema and restore the environment while the first object
    // is still in use.
    StartOnOwnDatabase(const StartOnOwnDatabase&) = delete;
    StartOnOwnDatabase& operator=(const StartOnOwnDatabase&) = delete;

    // One fixed name, so the constructor can find and clear what an earlier run left.
    QString schema() const { return QStringLiteral("t_startup_current"); }

private:
    // PGOPTIONS as it was before the constructor; null if it was not set.
    QByteArray m_options;
};

// Every change of the table's rows is refused from now on.
void refuseChanges(db::Database& database, const QString& table)
{
    // The two databases differ in more than syntax: the SQLite triggers fire for each row changed,
    // the PostgreSQL trigger once for each statement, even one that touches no row.
    if (database.driver() == db::Driver::SQLite) {
        // A SQLite trigger takes a single event, so each table gets three, such as
        // no_SchemaVersion_INSERT. RAISE(ABORT) undoes the statement and reports an error to the
        // caller.
        for (const char* change : {"INSERT", "UPDATE", "DELETE"})
            database.exec(QStringLiteral("CREATE TRIGGER no_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'no changes'); END")
                              .arg(table, QLatin1String(change)));
        return;
    }
    // One function serves all tables, and OR REPLACE lets this helper be called again for the next
    // one.
    database.exec(QStringLiteral("CREATE OR REPLACE FUNCTION no_changes() RETURNS trigger LANGUAGE plpgsql "
                                 "AS $$ BEGIN RAISE EXCEPTION 'no changes'; END $$"));
    // PostgreSQL keeps trigger names apart by table, so the same name can be used on each.
    database.exec(QStringLiteral("CREATE TRIGGER no_changes BEFORE INSERT OR UPDATE OR DELETE ON %1 "
                                 "FOR EACH STATEMENT EXECUTE FUNCTION no_changes()")
                      .arg(table));
}

} // namespace

using shell::SettingsFile;

// There is no common set-up: each test that needs files makes its own temporary folder.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // The rows rest on one rule: the line after a known header is its value, whatever that line
    // holds.
    void settingsFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("connStr");
        QTest::addColumn<QString>("dsn");
        QTest::addColumn<bool>("fails");
        QTest::newRow("plain") << "[CONNSTR]\r\nA\r\n[DSN]\r\nB\r\n" << "A" << "B" << false;
        QTest::newRow("lower-case headers") << "[connstr]\r\nA\r\n[Dsn]\r\nB\r\n" << "A" << "B" << false;
        // The first line ends in a blank and is passed over. If it counted as a header, the second
        // line would become the value instead of "A".
        QTest::newRow("header with a blank is not a header")
            << "[CONNSTR] \r\n[CONNSTR]\r\nA\r\n" << "A" << "" << false;
        // The line ends here are bare line feeds, so this row also covers files without carriage
        // returns.
        QTest::newRow("two CONNSTR, the second wins") << "[CONNSTR]\nA\n[CONNSTR]\nC\n" << "C" << "" << false;
        // [DSN] takes the next line as its value even though it looks like a header. "A" then
        // follows no header, and the connection string stays empty.
        QTest::newRow("DSN followed by CONNSTR") << "[DSN]\n[CONNSTR]\nA\n" << "" << "[CONNSTR]" << false;
        QTest::newRow("value kept as it stands") << "[CONNSTR]\n  Mixed Case ; x \n" << "  Mixed Case ; x " << ""
                                                 << false;
        QTest::newRow("remarks and other headers skipped")
            << "; remark\n\n[OTHER]\n[DATABASE]\nschool\n[CONNSTR]\nA\n" << "A" << "" << false;
        QTest::newRow("carriage returns alone end lines") << "[CONNSTR]\rA\r[DSN]\rB" << "A" << "B" << false;
        // A header with no line after it is an error, yet the value read before it is still
        // returned: "A" is expected together with a failure.
        QTest::newRow("header on the last line") << "[CONNSTR]\nA\n[DSN]\n" << "A" << "" << true;
    }
    void settingsFile()
    {
        QFETCH(QString, text);
        QFETCH(QString, connStr);
        QFETCH(QString, dsn);
        QFETCH(bool, fails);
        QString error;
        const SettingsFile settings = SettingsFile::parse(text, &error);
        // Compares only whether there is an error; its wording is left to startupFailures.
        QCOMPARE(!error.isEmpty(), fails);
        QCOMPARE(settings.connStr, connStr);
        QCOMPARE(settings.dsn, dsn);
    }

    // Start-up stops with a message naming the failure and never shows the main window.
    void startupFailures_data()
    {
        QTest::addColumn<QString>("fileText"); // empty: no file at all
        QTest::addColumn<QString>("named");
        QTest::newRow("missing file") << "" << "database.ini";
        // [DSN] takes the [CONNSTR] line as its value, so no connection string is left even though
        // the file contains one. The message must name Driver.
        QTest::newRow("DSN followed by CONNSTR") << "[DSN]\r\n[CONNSTR]\r\nDriver=SQLite;Database=a.db\r\n"
                                                 << "Driver";
        QTest::newRow("unknown driver") << "[CONNSTR]\r\nDriver=Access;Database=a.mdb\r\n" << "Access";
        QTest::newRow("header without value") << "[CONNSTR]\r\n" << "[CONNSTR]";
        // Port 1 on the computer itself normally has nothing listening, so the connection is
        // refused without waiting on a network.
        QTest::newRow("server not reachable")
            << "[CONNSTR]\r\nDriver=PostgreSQL;Server=127.0.0.1;Port=1;Database=x;User ID=u;Password=p\r\n"
            << "could not be opened";
    }
    void startupFailures()
    {
        QFETCH(QString, fileText);
        QFETCH(QString, named);
        QTemporaryDir folder;
        if (!fileText.isEmpty())
            QVERIFY(shelltest::writeSettingsFile(folder.path(), fileText.toUtf8()));
        modMain::setProgramFolder(folder.path());
        testsupport::MessageLog log;
        QVERIFY(!shell::Main());
        // Exactly one message: a failure must not be reported a second time further up.
        QCOMPARE(log.messages().size(), 1);
        QVERIFY2(log.last().contains(named), qPrintable(log.last()));
        QVERIFY(!shell::mdiORVIK::instance());
        modMain::setProgramFolder(QString());
    }

    // A database the program can read but not write would fail at the first
    // save; start-up refuses it instead, naming the file and why.
    void readOnlyDatabaseFileRefused_data()
    {
        QTest::addColumn<unsigned>("fileMode");
        QTest::addColumn<unsigned>("folderMode");
        QTest::addColumn<QString>("reason");
        // The modes are octal. The first row bars writing to the file in a folder open to
        // everybody. The second leaves the file writable but bars new files beside it, and SQLite
        // needs those for its journal or write-ahead log.
        QTest::newRow("read-only file") << 0444u << 0777u << "the file is read-only";
        QTest::newRow("read-only folder") << 0666u << 0555u << "its folder";
    }
    void readOnlyDatabaseFileRefused()
    {
        QFETCH(unsigned, fileMode);
        QFETCH(unsigned, folderMode);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        writeSettings(folder.path(), QStringLiteral("Driver=SQLite;Database=school.db"));
        // The first start creates the database while everything is still writable, so the refusal
        // below concerns an existing file and not a failed creation.
        QVERIFY(shell::OpenDatabaseFromSettings(folder.path()).isEmpty());
        // Closed while the folder can still be changed, so SQLite can clear away its files beside
        // the database and Main opens it anew.
        modMain::gcnMain().close();
        const QString file = folder.filePath(QStringLiteral("school.db"));
        // Main runs as another user here and must still be able to read the settings, or the
        // message would be about database.ini.
        testsupport::setMode(folder.filePath(QStringLiteral("database.ini")), 0644);
        testsupport::setMode(file, fileMode);
        testsupport::setMode(folder.path(), folderMode);
        const QString message = refusalAtStartup(folder.path());
        // Files cannot be removed from a folder without write permission, so the temporary folder
        // could not clean up after itself in the second row.
        testsupport::setMode(folder.path(), 0700);
        QVERIFY2(message.startsWith(QStringLiteral("The database file %1 cannot be written: ").arg(file)),
                 qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
    }

    // The driver itself may hold the file read-only whatever the file system
    // allows; the write that proves otherwise is tried and rolled back.
    void fileOpenedReadOnlyRefused()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("school.db"));
        db::Database database;
        database.open(*db::ConnectionString::parse(QStringLiteral("Driver=SQLite;Database=") + file));
        db::requireWritable(database); // an empty database, writable
        // The trial write must leave no trace, not even in a database that had no tables.
        QVERIFY(!database.handle().tables().contains(QStringLiteral("write_probe")));
        database.exec(QStringLiteral("CREATE TABLE SchemaVersion (sversion VARCHAR(200) PRIMARY KEY)"));
        database.exec(QStringLiteral("INSERT INTO SchemaVersion (sversion) VALUES ('0001_a.sql')"));
        db::requireWritable(database);
        // Copies of a QSqlDatabase share one connection, so closing and reopening this handle
        // changes the connection that database uses. Connect options only take effect on opening,
        // hence the close first.
        QSqlDatabase handle = database.handle();
        handle.close();
        handle.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(handle.open());
        try {
            db::requireWritable(database);
            // Reached only if nothing was thrown; any exception other than NotWritable leaves the
            // test and fails it too.
            QFAIL("A database opened read-only was taken as writable.");
        } catch (const db::NotWritable& refusal) {
            QVERIFY2(refusal.description().startsWith(QStringLiteral("The database file %1 cannot be written: ").arg(file)),
                     qPrintable(refusal.description()));
        }
        // Reading still works on this connection, and the row written earlier is unchanged.
        QCOMPARE(database.scalar(QStringLiteral("SELECT sversion FROM SchemaVersion")).toString(),
                 QStringLiteral("0001_a.sql"));
    }

    // A start on a database whose schema is current writes nothing and leaves
    // the database functions alone: tables of the schema that refuse every
    // change do not stop it, and a function taken away stays away until a
    // schema file brings the start the long way. The server's own options
    // (PGOPTIONS) still hold beside those the start gives the connection (its
    // notices, no compiling of statements to machine code). A
    // connection that can only read that database is still refused.
    void currentSchemaStartsWithoutWriting()
    {
        QTemporaryDir folder;
        // Must come after the folder, because it writes database.ini there and has to be destroyed
        // before the folder is removed.
        const StartOnOwnDatabase start(folder.path());
        // This first start builds the schema, which makes it current for the second one.
        QVERIFY(shell::OpenDatabaseFromSettings(folder.path()).isEmpty());
        db::Database& database = modMain::gcnMain();
        // From here on a write to either table raises an error, so the second start succeeds only
        // if it writes to neither.
        for (const char* table : {"SchemaVersion", "SchemaColumnLengths"})
            refuseChanges(database, QLatin1String(table));
        if (testsupport::onPostgres())
            database.exec(QStringLiteral("DROP FUNCTION day(date)"));
        // Closed so that the next start makes a new connection and goes through all its steps
        // again.
        database.close();
        // An empty text means success; comparing with it makes a failed test print the message.
        QCOMPARE(shell::OpenDatabaseFromSettings(folder.path()), QString());
        if (testsupport::onPostgres()) {
            // The schema set through PGOPTIONS is still in force, while the two SHOW checks
            // further down cover the start's own options on the same connection.
            QCOMPARE(database.scalar(QStringLiteral("SELECT current_schema()")).toString(), start.schema());
            // A count of 0 shows that the start did not put the dropped function back.
            QCOMPARE(database.scalar(QStringLiteral("SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON "
                                                    "n.oid = p.pronamespace WHERE n.nspname = current_schema() "
                                                    "AND p.proname = 'day'"))
                         .toInt(),
                     0);
            QCOMPARE(database.scalar(QStringLiteral("SHOW client_min_messages")).toString(), QStringLiteral("warning"));
            QCOMPARE(database.scalar(QStringLiteral("SHOW jit")).toString(), QStringLiteral("off"));
            // The rest reopens a SQLite file read-only; for a server, readOnlyServerRoleRefused
            // covers that refusal.
            database.close();
            return;
        }

        QSqlDatabase handle = database.handle();
        handle.close();
        handle.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(handle.open());
        // The schema is current, so nothing needs writing, and the start must still refuse a
        // connection that could not save later.
        QVERIFY_THROWS_EXCEPTION(db::NotWritable, db::MigrationRunner(database).startUp());
        database.close();
    }

    // Another workstation's save holding the write lock longer than the
    // start-up waits is no sign of a read-only database.
    void lockedFileIsNoRefusal()
    {
        QTemporaryDir folder;
        const auto connection =
            *db::ConnectionString::parse(QStringLiteral("Driver=SQLite;Database=") + folder.filePath(QStringLiteral("a.db")));
        db::Database starting;
        db::Database saving;
        starting.open(connection);
        saving.open(connection);
        // 50 milliseconds, so the wait for the lock runs out quickly while the other connection
        // keeps it.
        starting.exec(QStringLiteral("PRAGMA busy_timeout = 50"));
        // Needs a name: a temporary would end at once and give up the lock. As the last object
        // declared, it is also destroyed before the two connections.
        const db::Transaction longSave(saving);
        // Returning is the whole check; a NotWritable thrown here would fail the test.
        db::requireWritable(starting);
    }

    // Two ways a server can bar writing, each with its own reason in the message: transactions
    // that are read-only, and a role that lacks the rights.
    void readOnlyServerRoleRefused_data()
    {
        QTest::addColumn<testsupport::ReadOnlyRole::Kind>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only transactions") << testsupport::ReadOnlyRole::Kind::ReadOnlyTransactions
                                                << "read-only transaction";
        QTest::newRow("rights to read only") << testsupport::ReadOnlyRole::Kind::ReadRightsOnly << "permission denied";
    }
    void readOnlyServerRoleRefused()
    {
        if (!testsupport::onPostgres())
            QSKIP("A server's read-only sign-in is PostgreSQL's.");
        QFETCH(testsupport::ReadOnlyRole::Kind, kind);
        QFETCH(QString, reason);
        testsupport::resetDatabase();
        const testsupport::ReadOnlyRole role(kind);
        QTemporaryDir folder;
        // QTemporaryDir makes a folder for its owner only, and refusalAtStartup runs Main as
        // another user, who has to get in and read database.ini.
        testsupport::setMode(folder.path(), 0755);
        writeSettings(folder.path(), role.connectionString());
        testsupport::setMode(folder.filePath(QStringLiteral("database.ini")), 0644);
        const QString message = refusalAtStartup(folder.path());
        // The expected names are taken from the string the start was given, so the test holds for
        // any test server.
        const auto connection = db::ConnectionString::parse(role.connectionString());
        QVERIFY2(message.startsWith(QStringLiteral("The database \"%1\" on the server %2:%3 ")
                                        .arg(connection->database, connection->server)
                                        .arg(connection->port)),
                 qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("cannot be written by the user \"%1\"").arg(role.name())),
                 qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
    }

    // The database and the files SQLite keeps beside it hold password hashes:
    // other users of the computer get no access to them.
    void createdDatabaseWithheldFromOthers()
    {
        QTemporaryDir folder;
        writeSettings(folder.path(), QStringLiteral("Driver=SQLite;Database=school.db"));
        QVERIFY(shell::OpenDatabaseFromSettings(folder.path()).isEmpty());
        const QString file = folder.filePath(QStringLiteral("school.db"));
        // The -wal and -shm files exist while the connection is open and normally go when it
        // closes, so they are checked before the close at the end.
        const QStringList files{file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm")};
        for (const QString& path : files) {
            QVERIFY2(QFile::exists(path), qPrintable(path));
            // Keeps just the three bits for other users; one of them being set is enough to fail.
            const auto others = QFile::permissions(path) & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
            QVERIFY2(others == QFile::Permissions(), qPrintable(path));
            // Permissions that could not be read would come back empty and pass the check above,
            // so the owner's right to read must show.
            QVERIFY(QFile::permissions(path) & QFile::ReadOwner);
        }
        modMain::gcnMain().close();
    }

    // The start that succeeds: the file is created beside database.ini, and both settings end up
    // in modMain.
    void startupOpensTheDatabaseBesideTheProgram()
    {
        QTemporaryDir folder;
        QVERIFY(shelltest::writeSettingsFile(folder.path(),
                                             "[CONNSTR]\r\nDriver=SQLite;Database=school.db\r\n[DSN]\r\nreports\r\n"));
        QVERIFY(shell::OpenDatabaseFromSettings(folder.path()).isEmpty());
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral("school.db"))));
        QCOMPARE(modMain::gsDsn, QStringLiteral("reports"));
        // The string is kept as written, with the bare file name, although the file itself was
        // opened in the program folder.
        QCOMPARE(modMain::gsConnectString, QStringLiteral("Driver=SQLite;Database=school.db"));
        // Rows in menu show that a new database is filled as well as created.
        QVERIFY(modMain::gcnMain().scalar(QStringLiteral("SELECT count(*) FROM menu")).toInt() > 0);
        // Opening the database signs nobody in, so no year is chosen yet.
        QCOMPARE(modMain::gnYearId, 0);
        QVERIFY(modMain::gsAcademicYear.isEmpty());
        modMain::gcnMain().close();
    }
};

} // namespace tst_startup

SCHOOL_TEST_MAIN(tst_startup::StartupTest)
#include "tst_startup.moc"
