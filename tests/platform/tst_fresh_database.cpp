// Each test starts from the migrated schema with its seed rows only, whatever
// the test before it wrote, and ids the database numbers start where they did.
#include "platform/db/database.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <functional>

namespace tst_fresh_database {

namespace {

// Lower-cases the names so that the keys of contents() read alike on both databases, whatever case
// the schema was written in. The sort gives callers one order, since neither query asks for one.
QStringList tableNames()
{
    db::Database& database = modMain::gcnMain();
    // Temporary tables are in neither answer: PostgreSQL keeps them in a schema of their own, and
    // SQLite lists them in sqlite_temp_master. nothingOfTheSessionCarriesOver therefore has to
    // look for its Scratch table by selecting from it. The sqlite_ tables are left out as well, so
    // id counters kept there are not part of a snapshot and are tested through newFeeTypeId.
    const QString sql = testsupport::onPostgres()
                            ? QStringLiteral("SELECT table_name FROM information_schema.tables "
                                             "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'")
                            : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                             "AND name NOT LIKE 'sqlite_%'");
    QStringList names;
    QSqlQuery query = database.exec(sql);
    while (query.next())
        names << query.value(0).toString().toLower();
    names.sort();
    return names;
}

// Every row of every table, as text, in a stable order.
QMap<QString, QStringList> contents()
{
    db::Database& database = modMain::gcnMain();
    QMap<QString, QStringList> all;
    // A table without rows still gets its key, with an empty list. An empty table added or lost
    // therefore makes two snapshots differ, which is how a leftover LeftBehind is noticed.
    for (const QString& table : tableNames()) {
        QStringList rows;
        QSqlQuery query = database.exec(QStringLiteral("SELECT * FROM %1").arg(table));
        while (query.next()) {
            QStringList cells;
            // Cells are compared by position and as text, so a NULL and an empty string look the
            // same here, and a renamed column does not show at all. Tests that change columns
            // compare columnsOf() besides.
            for (int c = 0; c < query.record().count(); ++c)
                cells << query.value(c).toString();
            rows << cells.join(QLatin1Char('|'));
        }
        // The select has no ORDER BY and the database may give the rows in another order after a
        // rebuild, so the order must not count. Equal rows stay in the list, so duplicates do
        // count.
        rows.sort();
        all.insert(table, rows);
    }
    return all;
}

// The names come from the record of the query, not from a fetched row, so an empty table gives its
// columns too. They stay in table order: a column that moved makes the text differ, as one added
// or renamed does.
QString columnsOf(const QString& table)
{
    const QSqlRecord record = modMain::gcnMain().exec(QStringLiteral("SELECT * FROM %1").arg(table)).record();
    QStringList names;
    for (int c = 0; c < record.count(); ++c)
        names << record.fieldName(c).toLower();
    return names.join(QLatin1Char(','));
}

// Leaves the id to the database and reads it back by the description, so the result shows where
// the numbering stands. The description must not be in the table yet, or the select could find an
// older row. The row stays behind, so a snapshot has to be taken before the call.
int newFeeTypeId(const QString& name)
{
    db::Database& database = modMain::gcnMain();
    database.exec(QStringLiteral("INSERT INTO m_Fee_Master (vFeeDesc) VALUES (?)"), {name});
    return database.scalar(QStringLiteral("SELECT nFeeId FROM m_Fee_Master WHERE vFeeDesc = ?"), {name}).toInt();
}

} // namespace

class FreshDatabaseTest : public QObject {
    Q_OBJECT
private slots:
    // Takes one snapshot of the migrated state and holds it against the contents after a plain
    // reset and after a reset of the shared database. The first numbered id is drawn after the
    // snapshot, as drawing it writes a row.
    void rowsWrittenByATestAreGoneInTheNext()
    {
        testsupport::resetDatabase();
        const QMap<QString, QStringList> migrated = contents();
        // Guards the comparisons below: two empty snapshots would be equal and prove nothing. The
        // version table must hold rows as well, because the test deletes them next and expects
        // them back.
        QVERIFY(migrated.size() > 100);
        QVERIFY(!migrated.value(QStringLiteral("schemaversion")).isEmpty());
        const int firstFeeId = newFeeTypeId(QStringLiteral("TUITION"));

        db::Database& database = modMain::gcnMain();
        // The writes differ in kind on purpose: rows deleted, values changed in place, many rows
        // with ids from the database, and one row with an id given by the test.
        database.exec(QStringLiteral("DELETE FROM SchemaVersion"));
        database.exec(QStringLiteral("UPDATE m_Fee_Component SET nPercentageVal = 5"));
        // A table of many pages, beside the few rows of the others.
        database.exec(QStringLiteral("INSERT INTO m_Fee_Master (vFeeDesc) WITH RECURSIVE n(i) AS "
                                     "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) SELECT 'FEE ' || i FROM n"));
        database.exec(QStringLiteral("INSERT INTO AcademicYear (nYearID, speriod, dfromdate, dtodate) VALUES (?, ?, ?, ?)"),
                      {1, QStringLiteral("2026-2027"), QDate(2026, 9, 1), QDate(2027, 7, 31)});

        // By now m_Fee_Master has numbered 3001 rows, TUITION and the 3000 made by the recursion.
        // TRANSPORT must still get the id TUITION had, so it is not enough for the reset to delete
        // rows: the numbering has to go back too.
        testsupport::resetDatabase();
        QCOMPARE(contents(), migrated);
        QCOMPARE(newFeeTypeId(QStringLiteral("TRANSPORT")), firstFeeId);

        // The same holds for a database that several connections share, and
        // for what the other connections wrote.
        newFeeTypeId(QStringLiteral("LIBRARY"));
        // The LIBRARY row was written just before through the plain database, and must not turn up
        // in the shared one either.
        testsupport::resetSharedDatabase();
        testsupport::openSecondConnection()->exec(QStringLiteral("UPDATE m_Fee_Component SET nPercentageVal = 7"));
        testsupport::openSecondConnection()->exec(QStringLiteral("INSERT INTO m_Fee_Master (vFeeDesc) VALUES ('HOSTEL')"));
        testsupport::resetSharedDatabase();
        QCOMPARE(contents(), migrated);
        QCOMPARE(newFeeTypeId(QStringLiteral("MUSIC")), firstFeeId);
        // Reads through another connection what the main one has just written. The single row is
        // MUSIC: HOSTEL and LIBRARY are gone, and the migrated table has no rows of its own.
        QCOMPARE(testsupport::openSecondConnection()->scalar(QStringLiteral("SELECT count(*) FROM m_Fee_Master")).toInt(), 1);
    }

    // Covers what lives in the connection and not in the tables, which a comparison of contents()
    // cannot see: a temporary table and, on PostgreSQL, session settings.
    void nothingOfTheSessionCarriesOver()
    {
        testsupport::resetDatabase();
        db::Database& database = modMain::gcnMain();
        database.exec(QStringLiteral("CREATE TEMP TABLE Scratch (nId INTEGER)"));
        if (testsupport::onPostgres()) {
            // Read before the setting is changed, because the server's default is not the same
            // everywhere and cannot be written into the test.
            const QString defaultStyle = database.scalar(QStringLiteral("SHOW DateStyle")).toString();
            database.exec(QStringLiteral("SET DateStyle TO 'SQL, MDY'"));
            // A search path left behind would decide where unqualified names are looked up. The
            // count of SchemaVersion after the reset shows that such a name finds the migrated
            // table again.
            database.exec(QStringLiteral("SET search_path TO public"));
            testsupport::resetDatabase();
            QCOMPARE(database.scalar(QStringLiteral("SHOW DateStyle")).toString(), defaultStyle);
            QCOMPARE(database.scalar(QStringLiteral("SELECT count(*) FROM SchemaVersion")).toInt() > 0, true);
        } else {
            testsupport::resetDatabase();
        }
        QVERIFY_THROWS_EXCEPTION(db::DbError, database.exec(QStringLiteral("SELECT * FROM Scratch")));
    }

    // The workstations of the races keep their server connections from one
    // race to the next, but nothing of their sessions, and never one to a
    // schema built again.
    void workstationsStartAfresh()
    {
        testsupport::resetSharedDatabase();
        // Calls gcnMain() inside the job, so the work gets the connection belonging to where the
        // job runs and not the test's own. The result has one text per job, empty if it threw
        // nothing, hence the comparisons with a list of one empty string.
        const auto onWorkstation = [](const std::function<void(db::Database&)>& work) {
            return testsupport::runAtOnce({[&] { work(modMain::gcnMain()); }});
        };
        const QString hostels = QStringLiteral("SELECT count(*) FROM m_Fee_Master WHERE vFeeDesc = 'HOSTEL'");
        // The process id tells whether the server connection is the same one: a connection opened
        // anew is served by another process.
        const QString ownProcess = QStringLiteral("SELECT pg_backend_pid()");
        const bool onServer = testsupport::onPostgres();
        QVariant firstProcess;
        QCOMPARE(onWorkstation([&](db::Database& own) {
                     own.exec(QStringLiteral("CREATE TEMP TABLE Scratch (nId INTEGER)"));
                     own.exec(QStringLiteral("INSERT INTO m_Fee_Master (vFeeDesc) VALUES ('HOSTEL')"));
                     if (onServer) {
                         // This kind of lock belongs to the session and outlasts the transaction,
                         // so it would still be held in the second race if the kept connection
                         // were handed on as it was.
                         own.exec(QStringLiteral("SELECT pg_advisory_lock(4242)"));
                         own.exec(QStringLiteral("SET DateStyle TO 'SQL, MDY'"));
                         firstProcess = own.scalar(ownProcess);
                     }
                 }),
                 QStringList{QString()});
        // The jobs only collect what they saw, and the test compares afterwards: QCOMPARE returns
        // from the function it stands in, which inside the job would be the lambda and not the
        // test.
        QStringList seen;
        QCOMPARE(onWorkstation([&](db::Database& own) {
                     seen << own.scalar(hostels).toString();
                     // The missing table is the expected outcome and adds nothing to the list.
                     // Only a table that survived adds an entry, which then makes the comparison
                     // fail.
                     try {
                         own.exec(QStringLiteral("SELECT * FROM Scratch"));
                         seen << QStringLiteral("temporary table kept");
                     } catch (const db::DbError&) {
                     }
                     if (onServer) {
                         seen << (own.scalar(ownProcess) == firstProcess ? QStringLiteral("same process")
                                                                          : QStringLiteral("new process"))
                              << own.scalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' "
                                                           "AND pid = pg_backend_pid()"))
                                     .toString()
                              << own.scalar(QStringLiteral("SHOW DateStyle")).toString();
                     }
                 }),
                 QStringList{QString()});
        const QString defaultStyle = onServer ? modMain::gcnMain().scalar(QStringLiteral("SHOW DateStyle")).toString() : QString();
        // The HOSTEL row counts 1 because no reset came between the two jobs: shared rows stay
        // while session state goes. On PostgreSQL the process is the same, it holds 0 advisory
        // locks and the date style is the default again.
        QCOMPARE(seen, onServer ? QStringList({QStringLiteral("1"), QStringLiteral("same process"), QStringLiteral("0"), defaultStyle})
                                : QStringList{QStringLiteral("1")});

        // Changing a column makes the next reset build the schema again, unlike the first part of
        // the test, where the schema stayed. A kept connection must not be used after that, so
        // another process is expected.
        modMain::gcnMain().exec(QStringLiteral("ALTER TABLE AcademicYear ADD COLUMN sNote VARCHAR(10)"));
        testsupport::resetSharedDatabase();
        seen.clear();
        QCOMPARE(onWorkstation([&](db::Database& own) {
                     seen << own.scalar(hostels).toString() << columnsOf(QStringLiteral("AcademicYear"));
                     if (onServer)
                         seen << (own.scalar(ownProcess) == firstProcess ? QStringLiteral("same process")
                                                                          : QStringLiteral("new process"));
                 }),
                 QStringList{QString()});
        // The workstation must see the same columns as the main connection sees now. That a
        // rebuild brings back the migrated columns is compared in aChangedSchemaIsBuiltAgain.
        QStringList expected{QStringLiteral("0"), columnsOf(QStringLiteral("AcademicYear"))};
        if (onServer)
            expected << QStringLiteral("new process");
        QCOMPARE(seen, expected);
    }

    void aChangedSchemaIsBuiltAgain_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("column added") << "ALTER TABLE AcademicYear ADD COLUMN sNote VARCHAR(10)";
        QTest::newRow("column renamed") << "ALTER TABLE AcademicYear RENAME COLUMN speriod TO sName";
        QTest::newRow("table renamed") << "ALTER TABLE UserAccess RENAME TO UserAccessGone";
        QTest::newRow("table added") << "CREATE TABLE LeftBehind (nId INTEGER PRIMARY KEY)";
        // Shares its name with the table of the row before, so a table left behind would make this
        // statement fail. The view itself is not in tableNames(), which lists tables alone.
        QTest::newRow("view added") << "CREATE VIEW LeftBehind AS SELECT * FROM AcademicYear";
        // Written under another name for a while: the rows are still the test's.
        QTest::newRow("table renamed and named back")
            << "ALTER TABLE UserAccess RENAME TO UserAccessAway; DELETE FROM UserAccessAway; "
               "INSERT INTO AcademicYear (nYearID, speriod, dfromdate, dtodate) VALUES (1, '2026-2027', '2026-09-01', '2027-07-31'); "
               "ALTER TABLE UserAccessAway RENAME TO UserAccess";
        // Ends with the column names it began with, so a comparison of the schema before and after
        // finds no difference. The inserted year still has to go.
        QTest::newRow("column renamed and named back")
            << "ALTER TABLE AcademicYear RENAME COLUMN speriod TO sName; "
               "INSERT INTO AcademicYear (nYearID, sName, dfromdate, dtodate) VALUES (1, '2026-2027', '2026-09-01', '2027-07-31'); "
               "ALTER TABLE AcademicYear RENAME COLUMN sName TO speriod";
    }
    void aChangedSchemaIsBuiltAgain()
    {
        QFETCH(QString, change);
        testsupport::resetDatabase();
        const QMap<QString, QStringList> migrated = contents();
        const QString yearColumns = columnsOf(QStringLiteral("AcademicYear"));
        // The statements are run one at a time, as Qt's SQLite driver refuses several in one call.
        // The texts are therefore parted by exactly a semicolon and a space: the row for the table
        // named back gives four statements.
        for (const QString& statement : change.split(QStringLiteral("; ")))
            modMain::gcnMain().exec(statement);
        if (testsupport::onPostgres()) {
            // Besides its own change, each data row leaves a trigger that refuses new users.
            // PostgreSQL needs a function for it, created first, which is one more object the
            // reset has to remove.
            modMain::gcnMain().exec(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN "
                                                   "RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"));
            modMain::gcnMain().exec(QStringLiteral("CREATE TRIGGER refused BEFORE INSERT ON Users "
                                                   "FOR EACH ROW EXECUTE FUNCTION refuse()"));
        } else {
            modMain::gcnMain().exec(QStringLiteral("CREATE TRIGGER refused BEFORE INSERT ON Users "
                                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        }
        testsupport::resetDatabase();
        QCOMPARE(contents(), migrated);
        QCOMPARE(columnsOf(QStringLiteral("AcademicYear")), yearColumns);
        // Neither contents() nor columnsOf() shows triggers, so this insert is the proof: with the
        // trigger still there it would be refused, and the exception would fail the case.
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Users (uid, uName, pwd, Type) VALUES (9, 'x', 'x', 'x')"));
    }
};

} // namespace tst_fresh_database

SCHOOL_TEST_MAIN(tst_fresh_database::FreshDatabaseTest)
#include "tst_fresh_database.moc"
