// Statements with values are prepared once per connection and run again from
// there; a repeat never disturbs rows a caller is still reading, and the kept
// statements go with the connection and with every change of the schema.
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/academic_years.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace tst_prepared_statements {

namespace {

db::Database& database()
{
    return modMain::gcnMain();
}

// Statements the server keeps prepared for this connection whose text holds `marker`.
int preparedOnServer(const QString& marker)
{
    return database()
        .scalar(QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE statement LIKE ?"),
                {QStringLiteral("%") + marker + QStringLiteral("%")})
        .toInt();
}

void createProbe()
{
    database().exec(QStringLiteral("DROP TABLE IF EXISTS StatementProbe"));
    database().exec(QStringLiteral("CREATE TABLE StatementProbe (nid INTEGER PRIMARY KEY, sname VARCHAR(20))"));
    for (int id = 1; id <= 3; ++id)
        database().exec(QStringLiteral("INSERT INTO StatementProbe (nid, sname) VALUES (?, ?)"),
                        {id, QStringLiteral("N%1").arg(id)});
}

} // namespace

class PreparedStatementsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        createProbe();
    }
    void cleanup() { database().exec(QStringLiteral("DROP TABLE IF EXISTS StatementProbe")); }

    // Run twice: prepared once, and on PostgreSQL one statement stays prepared
    // on the server. Rows handed to a caller on SQLite come from a statement of
    // their own, which a caller stopping part-way would otherwise leave holding
    // its read snapshot.
    void repeatedStatementIsPreparedOnce_data()
    {
        QTest::addColumn<QString>("how"); // scalar | write | rows | each | rolled-back
        QTest::addColumn<bool>("keptOnSqlite");
        QTest::newRow("value read") << "scalar" << true;
        QTest::newRow("row written") << "write" << true;
        QTest::newRow("rows read to the end") << "rows" << false;
        QTest::newRow("rows read one by one here") << "each" << true;
        QTest::newRow("first run rolled back") << "rolled-back" << true;
    }
    void repeatedStatementIsPreparedOnce()
    {
        QFETCH(QString, how);
        QFETCH(bool, keptOnSqlite);
        const int before = database().statementsPrepared();
        const auto runOnce = [&](int id) {
            if (how == QLatin1String("scalar")) {
                QCOMPARE(database().scalar(QStringLiteral("SELECT sname AS probe_once FROM StatementProbe WHERE nid = ?"),
                                           {id}),
                         QVariant(QStringLiteral("N%1").arg(id)));
            } else if (how == QLatin1String("rows")) {
                QSqlQuery rows = database().exec(
                    QStringLiteral("SELECT nid AS probe_once FROM StatementProbe WHERE nid >= ? ORDER BY nid"), {id});
                int read = 0;
                while (rows.next())
                    ++read;
                QCOMPARE(read, 4 - id);
            } else if (how == QLatin1String("each")) {
                int read = 0;
                database().readEach(QStringLiteral("SELECT nid AS probe_once FROM StatementProbe WHERE nid >= ? ORDER BY nid"),
                                    {id}, [&read](const QSqlQuery& row) { read += row.value(0).toInt() > 0 ? 1 : 0; });
                QCOMPARE(read, 4 - id);
            } else {
                QCOMPARE(database().execAffected(
                             QStringLiteral("UPDATE StatementProbe SET sname = ? WHERE nid = ? AND 'probe_once' <> ''"),
                             {QStringLiteral("M%1").arg(id), id}),
                         1);
            }
        };
        if (how == QLatin1String("rolled-back")) {
            db::Transaction undone(database());
            runOnce(1);
        } else {
            runOnce(1);
        }
        runOnce(2);
        QCOMPARE(database().statementsPrepared() - before, keptOnSqlite || testsupport::onPostgres() ? 1 : 2);
        if (testsupport::onPostgres())
            QCOMPARE(preparedOnServer(QStringLiteral("probe_once")), 1);
        if (how == QLatin1String("rolled-back"))
            QCOMPARE(database().scalar(QStringLiteral("SELECT sname FROM StatementProbe WHERE nid = 1")).toString(),
                     QStringLiteral("N1"));
    }

    // A caller still reading a row when the same statement runs again keeps
    // its own row.
    void rowsStillReadAreNotRunAgain()
    {
        const QString sql = QStringLiteral("SELECT sname FROM StatementProbe WHERE nid = ?");
        QSqlQuery first = database().exec(sql, {1});
        QVERIFY(first.next());
        QSqlQuery second = database().exec(sql, {2});
        QVERIFY(second.next());
        QCOMPARE(second.value(0).toString(), QStringLiteral("N2"));
        QCOMPARE(first.value(0).toString(), QStringLiteral("N1"));
        QCOMPARE(database().scalar(sql, {3}).toString(), QStringLiteral("N3"));
        QCOMPARE(first.value(0).toString(), QStringLiteral("N1"));
    }

    // Readers of one row finish it: asked again, they run the kept statement
    // instead of a new one being prepared (and the old one freed) each time.
    void oneRowReadersKeepTheirStatement()
    {
        database().exec(QStringLiteral("INSERT INTO AcademicYear (nYearID, speriod, dfromdate, dtodate) VALUES (?, ?, ?, ?)"),
                        {7, QStringLiteral("2026-2027"), QDate(2026, 6, 1), QDate(2027, 3, 31)});
        const auto readBoth = [] {
            const auto days = shell::academic_years::daysOfYear(database(), 7);
            QVERIFY(days);
            QCOMPARE(days->from, QDate(2026, 6, 1));
            QCOMPARE(shell::academic_years::idOfPeriod(database(), QStringLiteral("2026-2027")).toInt(), 7);
        };
        readBoth();
        const int before = database().statementsPrepared();
        for (int round = 0; round < 3; ++round)
            readBoth();
        QCOMPARE(database().statementsPrepared() - before, 0);
    }

    // A closed connection takes its statements with it: the same statement on
    // the connection opened again is prepared there and runs.
    void statementsGoWithTheConnection()
    {
        const QString sql = QStringLiteral("SELECT count(*) FROM StatementProbe WHERE nid > ?");
        QCOMPARE(database().scalar(sql, {0}).toInt(), 3);
        database().close();
        testsupport::resetDatabase();
        createProbe();
        const int before = database().statementsPrepared();
        QCOMPARE(database().scalar(sql, {1}).toInt(), 2);
        QCOMPARE(database().scalar(sql, {2}).toInt(), 1);
        QCOMPARE(database().statementsPrepared() - before, 1);
    }

    // A change of the schema lets go of the kept statements: PostgreSQL would
    // refuse one whose table changed its columns.
    void statementsGoWithTheSchema_data()
    {
        QTest::addColumn<QStringList>("change");
        QTest::newRow("column added") << QStringList{"ALTER TABLE StatementProbe ADD COLUMN nextra INTEGER"};
        QTest::newRow("table made again")
            << QStringList{"DROP TABLE StatementProbe",
                           "CREATE TABLE StatementProbe (nid INTEGER PRIMARY KEY, sname VARCHAR(20), nextra INTEGER)",
                           "INSERT INTO StatementProbe (nid, sname) VALUES (1, 'N1')"};
    }
    void statementsGoWithTheSchema()
    {
        QFETCH(QStringList, change);
        const QString sql = QStringLiteral("SELECT * FROM StatementProbe WHERE nid = ?");
        {
            QSqlQuery before = database().exec(sql, {1});
            QVERIFY(before.next());
            QCOMPARE(before.record().count(), 2);
            QVERIFY(!before.next());
        }
        for (const QString& statement : change)
            database().exec(statement);
        QSqlQuery after = database().exec(sql, {1});
        QVERIFY(after.next());
        QCOMPARE(after.record().count(), 3);
        QCOMPARE(after.value(1).toString(), QStringLiteral("N1"));
    }
};

} // namespace tst_prepared_statements

SCHOOL_TEST_MAIN(tst_prepared_statements::PreparedStatementsTest)
#include "tst_prepared_statements.moc"
