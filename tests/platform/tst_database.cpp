/*
 * Runs the database layer against the school's own schema, on SQLite or PostgreSQL, and pins down
 * what callers may rely on from both. A reset before a test gives it a fresh database, and the
 * tests then work through the one connection of modMain::gcnMain(). Refusals arrive as DbError,
 * whose kind and number are compared in place of a driver's message. A Transaction left without
 * commit() rolls back in its destructor, so the placing of scopes and catch blocks below is part
 * of what is tested. Where the two databases differ, testsupport::onPostgres() picks the expected
 * result or skips the test.
 */
#include "platform/db/connection_string.h"
#include "platform/db/database.h"
#include "platform/db/migrations.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_database {

using db::ConnectionString;
using db::DbError;
using db::Driver;

class DatabaseTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before a test function and again before a row of its data. Tests below
    // create the tables d and ids without dropping them, two of them the same ids, so they depend
    // on this reset.
    void init() { testsupport::resetDatabase(); }

    // The driver travels as an int and is cast back for comparison. In the rows marked false the
    // last three columns are fillers: the test returns before reading them.
    void connectionString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("driver");
        QTest::addColumn<QString>("database");
        QTest::addColumn<int>("port");
        // No Port is given, and the parsed port is then 0.
        QTest::newRow("sqlite") << "Driver=SQLite;Database=school.db" << true << int(Driver::SQLite) << "school.db" << 0;
        QTest::newRow("postgres") << "Driver=PostgreSQL;Server=db1;Port=5433;Database=school;User ID=office;Password=x"
                                  << true << int(Driver::PostgreSQL) << "school" << 5433;
        // Blanks around keys and values are dropped, the driver's name is matched in any case as
        // the keys are, and the closing semicolon does not count as a further, broken entry.
        QTest::newRow("keys in any case, blanks around") << " driver = sqlite ; DATABASE = a.db ;" << true
                                                         << int(Driver::SQLite) << "a.db" << 0;
        QTest::newRow("no driver") << "Database=school.db" << false << 0 << "" << 0;
        QTest::newRow("unknown driver") << "Driver=Oracle;Database=x" << false << 0 << "" << 0;
        QTest::newRow("no database") << "Driver=SQLite" << false << 0 << "" << 0;
        // A port that is not a number refuses the whole string; it does not fall back to the 0 of
        // a missing port.
        QTest::newRow("bad port") << "Driver=PostgreSQL;Database=x;Port=abc" << false << 0 << "" << 0;
        QTest::newRow("empty") << "" << false << 0 << "" << 0;
    }
    void connectionString()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QString error;
        const auto parsed = ConnectionString::parse(text, &error);
        // This comes before any use of parsed: QCOMPARE leaves the function on a mismatch, so the
        // fields of an empty optional are not read further down.
        QCOMPARE(parsed.has_value(), valid);
        if (!valid) {
            QVERIFY(!error.isEmpty());
            return;
        }
        QFETCH(int, driver);
        QFETCH(QString, database);
        QFETCH(int, port);
        QCOMPARE(int(parsed->driver), driver);
        QCOMPARE(parsed->database, database);
        QCOMPARE(parsed->port, port);
    }

    // The reset has already brought the schema up to date, so a second run has nothing to do. The
    // three counts are of tables the migrations fill, where a script run twice would show as extra
    // rows.
    void migrationsAppliedTwiceChangeNothing()
    {
        db::Database& database = modMain::gcnMain();
        db::MigrationRunner runner(database);
        QVERIFY(runner.pending().isEmpty());
        const int menuRows = testsupport::count(QStringLiteral("SELECT count(*) FROM menu"));
        const int grants = testsupport::count(QStringLiteral("SELECT count(*) FROM UserAccess"));
        const int settings = testsupport::count(QStringLiteral("SELECT count(*) FROM SysParams"));
        QCOMPARE(runner.applyAll(), 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM menu")), menuRows);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM UserAccess")), grants);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM SysParams")), settings);
        QCOMPARE(runner.applied(), runner.available());
        // Guards the comparisons above: with an empty menu table, equal counts would prove
        // nothing.
        QVERIFY(menuRows > 100);
    }

    void everySettingsKeyHasADefault()
    {
        // An invalid QVariant is taken as the sign that no row was found. The key is passed as the
        // failure message, since the loop would otherwise not tell which setting is missing.
        for (const char* key : {"AutoAdmnno", "sun", "sat", "libholddays", "libfineamt", "break1", "break2", "break3"})
            QVERIFY2(modMain::gcnMain()
                         .scalar(QStringLiteral("SELECT SysValue FROM SysParams WHERE SysKey = ?"),
                                 {QString::fromLatin1(key)})
                         .isValid(),
                     key);
    }

    void splitStatementsKeepsQuotedSemicolons()
    {
        // Of the four semicolons here two end a statement; the one in the remark and the one in
        // the quoted text must not. The line break after the last one must not yield an empty
        // third part.
        const QStringList parts = db::MigrationRunner::splitStatements(
            QStringLiteral("-- a remark; with a semicolon\nINSERT INTO t VALUES ('a;b');\nSELECT 1;\n"));
        QCOMPARE(parts.size(), 2);
        QVERIFY(parts.at(0).contains(QStringLiteral("'a;b'")));
    }

    // Neither SQLite nor PostgreSQL has year(), month() and day() built in, so queries using them
    // work only where the program has supplied them.
    void dateFunctionsOnBothDatabases()
    {
        db::Database& database = modMain::gcnMain();
        database.exec(QStringLiteral("CREATE TABLE d (dday DATE)"));
        database.exec(QStringLiteral("INSERT INTO d (dday) VALUES (?)"), {QDate(2007, 2, 28)});
        QSqlQuery q = database.exec(QStringLiteral("SELECT year(dday), month(dday), day(dday) FROM d"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2007);
        QCOMPARE(q.value(1).toInt(), 2);
        QCOMPARE(q.value(2).toInt(), 28);
        // SQLite has no date type of its own, so the value read may be text; toDate() brings both
        // databases to the same QDate.
        QCOMPARE(db::toDate(database.scalar(QStringLiteral("SELECT dday FROM d"))), QDate(2007, 2, 28));
    }

    void duplicateKeyIsRecognised()
    {
        db::Database& database = modMain::gcnMain();
        database.exec(QStringLiteral("INSERT INTO SysParams (SysKey, SysValue) VALUES (?, ?)"), {"k1", "v"});
        try {
            database.exec(QStringLiteral("INSERT INTO SysParams (SysKey, SysValue) VALUES (?, ?)"), {"k1", "w"});
            QFAIL("a duplicate key was accepted");
        } catch (const DbError& error) {
            QCOMPARE(error.kind(), DbError::Kind::DuplicateKey);
            // The number is shared with other broken integrity rules, as the next test shows, so
            // code that must tell a duplicate apart has to look at the kind.
            QCOMPARE(error.number(), DbError::DuplicateKeyNumber);
        }
    }

    void otherIntegrityRulesAreRecognised()
    {
        try {
            // The key is new and the fault lies in the dates alone, the year running from
            // September 2007 to September 2006, so the kind must be IntegrityRule and not
            // DuplicateKey.
            modMain::gcnMain().exec(
                QStringLiteral("INSERT INTO AcademicYear (nYearID, speriod, dfromdate, dtodate) VALUES (?, ?, ?, ?)"),
                {1, QStringLiteral("2007-2006"), QDate(2007, 9, 1), QDate(2006, 9, 1)});
            QFAIL("an end before the start was accepted");
        } catch (const DbError& error) {
            QCOMPARE(error.kind(), DbError::Kind::IntegrityRule);
            QCOMPARE(error.number(), DbError::DuplicateKeyNumber);
        }
    }

    // Keys the database numbers itself count on from the largest given, and a
    // row that others refer to cannot be deleted, alike on both databases.
    void identityKeysAndReferences()
    {
        db::Database& database = modMain::gcnMain();
        database.exec(QStringLiteral("INSERT INTO m_WrkHabits (vWrkDesc, nYearID) VALUES ('NEAT WORK', 1)"));
        database.exec(QStringLiteral("INSERT INTO m_WrkHabits (vWrkDesc, nYearID) VALUES ('ON TIME', 1)"));
        // The difference is compared, not the keys themselves, so the test holds whatever number
        // the database starts from.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT max(nWrkID) - min(nWrkID) FROM m_WrkHabits")), 1);
        const QVariant habit = database.scalar(QStringLiteral("SELECT min(nWrkID) FROM m_WrkHabits"));
        // The card and subjects the grades name.
        database.exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'FORM 1')"));
        database.exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
        database.exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) "
                                     "VALUES (1, 'TERM 1', '2026-01-05', '2026-04-01', 1)"));
        database.exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (1, 'MID TERM')"));
        database.exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname) VALUES (11, 'ALGEBRA'), (12, 'GEOMETRY')"));
        // The class, division, term, exam type and subjects are stored first because the card and
        // its grades refer to them; in another order a reference could be refused before the
        // habit's own is tested.
        database.exec(QStringLiteral("INSERT INTO SecNewRptCrdHead (MarkID, nClassID, nDivisionID, sAdmnno, termID, "
                                     "nExamTypeID, nYearID) VALUES (1, 1, 'A', '1001', 1, 1, 1)"));
        database.exec(QStringLiteral("INSERT INTO SecNewRptCrdDetWrkHabit (MarkID, nfkSubjectID, nfkWrkID, cGrade) "
                                     "VALUES (1, 11, ?, 'A')"),
                      {habit});
        try {
            database.exec(QStringLiteral("DELETE FROM m_WrkHabits WHERE nWrkID = ?"), {habit});
            QFAIL("a habit graded on a card was deleted");
        } catch (const DbError& error) {
            QCOMPARE(error.kind(), DbError::Kind::IntegrityRule);
        }
        // Card 1 and subject 12 exist, which leaves habit 9999 as the reference that points at
        // nothing.
        QVERIFY_THROWS_EXCEPTION(DbError, database.exec(QStringLiteral(
            "INSERT INTO SecNewRptCrdDetWrkHabit (MarkID, nfkSubjectID, nfkWrkID) VALUES (1, 12, 9999)")));
        // The habit without grades can still go. No transaction is open here, so on PostgreSQL the
        // two refusals above do not block this statement.
        database.exec(QStringLiteral("DELETE FROM m_WrkHabits WHERE nWrkID <> ?"), {habit});
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM m_WrkHabits")), 1);
    }

    // Covers three ways out of a transaction: an inner one dropped inside an outer one that
    // commits, a commit at the outermost level, and an exception that passes over the commit.
    void transactionRollsBackUnlessCommitted()
    {
        db::Database& database = modMain::gcnMain();
        const auto rows = [] { return testsupport::count(QStringLiteral("SELECT count(*) FROM SysParams WHERE SysKey LIKE 'x%'")); };
        {
            db::Transaction outer(database);
            database.exec(QStringLiteral("INSERT INTO SysParams (SysKey) VALUES ('x1')"));
            {
                db::Transaction inner(database);
                database.exec(QStringLiteral("INSERT INTO SysParams (SysKey) VALUES ('x2')"));
            } // the inner part is dropped, the outer keeps its own row
            // Counted while the outer transaction is still open: x2 went with the inner scope and
            // x1 is left, giving 1.
            QCOMPARE(rows(), 1);
            outer.commit();
        }
        QCOMPARE(rows(), 1);
        try {
            db::Transaction failing(database);
            database.exec(QStringLiteral("INSERT INTO SysParams (SysKey) VALUES ('x3')"));
            // x1 is already stored, so this throws, commit() is passed over and the destructor
            // takes x3 back too. The count stays at 1.
            database.exec(QStringLiteral("INSERT INTO SysParams (SysKey) VALUES ('x1')"));
            failing.commit();
        } catch (const DbError&) {
        }
        QCOMPARE(rows(), 1);
        // A depth left above 0 would make the next transaction on this connection a nested one,
        // whose commit would not save anything by itself.
        QCOMPARE(database.transactionDepth(), 0);
    }

    // A failed statement whose error was swallowed: PostgreSQL can no longer commit
    // what came before it, and saying so is better than a commit that saved nothing.
    void commitAfterASwallowedFailure()
    {
        db::Database& database = modMain::gcnMain();
        bool committed = true;
        {
            db::Transaction transaction(database);
            database.exec(QStringLiteral("INSERT INTO SysParams (SysKey) VALUES ('x4')"));
            try {
                // The unknown column makes the statement fail on both databases. SQLite carries on
                // with the transaction; PostgreSQL marks it as failed until it is rolled back.
                database.exec(QStringLiteral("SELECT nosuchcolumn FROM SysParams"));
            } catch (const DbError&) {
            }
            try {
                transaction.commit();
            } catch (const DbError&) {
                committed = false;
            }
        }
        const int stored = testsupport::count(QStringLiteral("SELECT count(*) FROM SysParams WHERE SysKey = 'x4'"));
        // On SQLite the commit succeeds and x4 is stored, count 1; on PostgreSQL commit() must
        // throw and the count is 0. Either way, what commit() reports has to agree with what was
        // stored.
        QCOMPARE(committed, !testsupport::onPostgres());
        QCOMPARE(stored, committed ? 1 : 0);
        QCOMPARE(database.transactionDepth(), 0);
    }

    // A failure inside a part of the work that was rolled back leaves the
    // rest of the work to be committed, on both databases.
    void commitAfterAFailedPartRolledBack()
    {
        db::Database& database = modMain::gcnMain();
        {
            db::Transaction transaction(database);
            database.exec(QStringLiteral("INSERT INTO SysParams (SysKey) VALUES ('x5')"));
            try {
                // The nested transaction makes the difference from the test above. The exception
                // destroys it before the catch block runs, and undoing that part clears
                // PostgreSQL's failed state, so the outer commit can still save x5.
                db::Transaction part(database);
                database.exec(QStringLiteral("SELECT nosuchcolumn FROM SysParams"));
                part.commit();
            } catch (const DbError&) {
            }
            transaction.commit();
        }
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM SysParams WHERE SysKey = 'x5'")), 1);
    }

    // The planner's statistics are gathered for the school's own tables, and
    // another schema of the same database is left alone.
    void statisticsOfTheSchoolsTablesOnly()
    {
        if (!testsupport::onPostgres())
            QSKIP("SQLite plans without statistics.");
        db::Database& database = modMain::gcnMain();
        // The name is built from the current schema, so that \"public\" would give
        // \"public_other\" and runs in different schemas do not meet.
        const QString other = database.scalar(QStringLiteral("SELECT current_schema()")).toString() + QStringLiteral("_other");
        // Clears what a run that stopped halfway may have left, or the CREATE below would fail.
        database.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(other));
        database.exec(QStringLiteral("CREATE SCHEMA %1").arg(other));
        database.exec(QStringLiteral("CREATE TABLE %1.elsewhere AS SELECT generate_series(1, 50) AS n").arg(other));
        database.exec(QStringLiteral("INSERT INTO SysParams (SysKey) SELECT 'y' || generate_series(1, 40)"));
        // reltuples is the planner's row estimate, held in PostgreSQL's catalogue and not counted
        // on demand, so it shows whether statistics were gathered.
        const QString rowsCounted = QStringLiteral("SELECT reltuples FROM pg_class WHERE oid = to_regclass(?)");
        db::gatherStatistics(database);
        const double school = database.scalar(rowsCounted, {QStringLiteral("sysparams")}).toDouble();
        const double elsewhere = database.scalar(rowsCounted, {other + QStringLiteral(".elsewhere")}).toDouble();
        // Both figures are read before this, while the table can still be looked up, and compared
        // after it: a failed QCOMPARE leaves the function and would leave the schema behind.
        database.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(other));
        QCOMPARE(school, double(testsupport::count(QStringLiteral("SELECT count(*) FROM SysParams"))));
        // PostgreSQL keeps -1 for a table whose statistics have not been gathered; had the 50 rows
        // been looked at, this would be 50.
        QCOMPARE(elsewhere, -1.0);
    }

    // One statement for many rows: each run takes its own values, a refused row is
    // reported like any other statement, and the save that ran it leaves nothing.
    void preparedStatementRunsOncePerRow()
    {
        db::Database& database = modMain::gcnMain();
        const auto rows = [] { return testsupport::count(QStringLiteral("SELECT count(*) FROM SysParams WHERE SysKey LIKE 'p%'")); };
        // Prepared outside any transaction because it has to outlive one: it runs inside a
        // transaction that fails and again after the rollback.
        db::PreparedStatement insert = database.prepare(QStringLiteral("INSERT INTO SysParams (SysKey, SysValue) VALUES (?, ?)"));
        try {
            db::Transaction transaction(database);
            QCOMPARE(insert.exec({"p1", "one"}), 1);
            insert.exec({"p2", "two"});
            QCOMPARE(rows(), 2);
            // The second p1 throws, and leaving the try block rolls back the first p1 and p2 as
            // well, so the count falls from 2 to 0.
            insert.exec({"p1", "again"});
            QFAIL("a duplicate key was accepted");
        } catch (const DbError& error) {
            QCOMPARE(error.kind(), DbError::Kind::DuplicateKey);
        }
        QCOMPARE(rows(), 0);
        QCOMPARE(database.transactionDepth(), 0);

        // The same statement runs again after its own failure, now with no transaction open, so p3
        // is saved at once.
        insert.exec({"p3", "three"});
        QCOMPARE(database.scalar(QStringLiteral("SELECT SysValue FROM SysParams WHERE SysKey = 'p3'")).toString(),
                 QStringLiteral("three"));
        {
            // Let go of inside a failed transaction: the rollback still goes through.
            db::Transaction transaction(database);
            // Declared after the transaction and therefore destroyed before it, while PostgreSQL
            // still refuses ordinary statements. Swapping the two declarations would no longer
            // test that case.
            db::PreparedStatement inner = database.prepare(QStringLiteral("INSERT INTO SysParams (SysKey) VALUES (?)"));
            inner.exec({"p4"});
            QVERIFY_THROWS_EXCEPTION(DbError, inner.exec({"p3"}));
        }
        // The one row is p3 from before the block; p4 went with the rollback.
        QCOMPARE(rows(), 1);
        QCOMPARE(database.transactionDepth(), 0);
    }

    // A list of texts bound as one value comes back as given, in its order.
    void textListKeepsEachTextAsGiven_data()
    {
        QTest::addColumn<QStringList>("texts");
        // Texts that a detour through numbers would change: 00001001 would become 1001, and 1e3
        // would become 1000.
        QTest::newRow("numbers with and without zeros") << QStringList{"00001001", "1002", "007", "1e3", "-0"};
        QTest::newRow("quotes and backslashes") << QStringList{"O'Brien", "say \"hi\"", "a\\b", "%_"};
        // The empty text in the middle has to come back as an entry of its own; dropping it would
        // shorten the list from five to four.
        QTest::newRow("blanks, empty and other scripts") << QStringList{" 12 ", "", "Zo\u00EB", "\u540D\u524D", "tab\there"};
        // No texts must give no rows, not one row with an empty text.
        QTest::newRow("empty list") << QStringList{};
    }
    void textListKeepsEachTextAsGiven()
    {
        QFETCH(QStringList, texts);
        db::Database& database = modMain::gcnMain();
        // The dialect supplies a table expression with a column t, and the whole list is bound to
        // it as a single value. The query has no ORDER BY, so the order compared below is the one
        // the expression yields.
        const QStringList read =
            database.firstColumnTexts(QStringLiteral("SELECT t FROM %1 listed").arg(database.dialect().textList()),
                                      {db::textListValue(texts)});
        QCOMPARE(read, texts);
    }

    void nextIdIsLargestPlusOneWithinItsLimit()
    {
        db::Database& database = modMain::gcnMain();
        database.exec(QStringLiteral("CREATE TABLE ids (nid INTEGER PRIMARY KEY)"));
        // Ids are taken inside the transaction that writes them.
        db::Transaction transaction(database);
        QCOMPARE(db::nextId(database, QStringLiteral("ids"), QStringLiteral("nid"), 10), 1);
        database.exec(QStringLiteral("INSERT INTO ids (nid) VALUES (?)"), {9});
        // The limit itself may still be used: 9 is the largest, so 10 is given with a limit of 10.
        // Once 10 is stored the next would be 11, and the call throws.
        QCOMPARE(db::nextId(database, QStringLiteral("ids"), QStringLiteral("nid"), 10), 10);
        database.exec(QStringLiteral("INSERT INTO ids (nid) VALUES (?)"), {10});
        try {
            db::nextId(database, QStringLiteral("ids"), QStringLiteral("nid"), 10);
            QFAIL("an id beyond the limit was made");
        } catch (const DbError& error) {
            QCOMPARE(error.description(), QStringLiteral("Overflow"));
        }
        // Table and column names cannot be bound like values, so a name holding more than an
        // identifier has to end in a DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, db::nextId(database, QStringLiteral("ids; DROP TABLE ids"), QStringLiteral("nid"), 10));
    }

    // A row updated in place takes the key a rewrite would give it: the
    // largest of the other rows plus one, 1 when it stands alone.
    void nextIdReplacingPassesOverTheRowReplaced()
    {
        db::Database& database = modMain::gcnMain();
        database.exec(QStringLiteral("CREATE TABLE ids (nid INTEGER PRIMARY KEY)"));
        // Called before the transaction is opened: like nextId(), it is refused without one.
        QVERIFY_THROWS_EXCEPTION(DbError, db::nextIdReplacing(database, QStringLiteral("ids"), QStringLiteral("nid"), 100, 3));
        db::Transaction transaction(database);
        database.exec(QStringLiteral("INSERT INTO ids (nid) VALUES (3)"));
        // The last argument is the key of the row being replaced. Row 3 is passed over and no
        // other is left, hence 1.
        QCOMPARE(db::nextIdReplacing(database, QStringLiteral("ids"), QStringLiteral("nid"), 100, 3), 1);
        database.exec(QStringLiteral("INSERT INTO ids (nid) VALUES (7), (10)"));
        // With 3, 7 and 10 stored, replacing 10 leaves 7 as the largest and gives 8; replacing 3
        // leaves 10 and gives 11, so the gap at 3 is not used again.
        QCOMPARE(db::nextIdReplacing(database, QStringLiteral("ids"), QStringLiteral("nid"), 100, 10), 8);
        QCOMPARE(db::nextIdReplacing(database, QStringLiteral("ids"), QStringLiteral("nid"), 100, 3), 11);
    }

    // The rule for names written into the text of a statement: letters and underscores pass, while
    // blanks, semicolons, quotes, a digit in first place and an empty name do not.
    void namesThatReachSqlAreChecked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "Classes" << true;
        QTest::newRow("underscore") << "m_Fee_Master" << true;
        QTest::newRow("injection") << "Classes; DROP TABLE Users" << false;
        QTest::newRow("quote") << "a'b" << false;
        QTest::newRow("leading digit") << "1abc" << false;
        QTest::newRow("empty") << "" << false;
    }
    void namesThatReachSqlAreChecked()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(db::isIdentifier(name), accepted);
    }
};

} // namespace tst_database

// The test class is declared in this .cpp file, so the code Qt's moc generates for it is included
// below; without it the Q_OBJECT class would not link.
SCHOOL_TEST_MAIN(tst_database::DatabaseTest)
#include "tst_database.moc"
