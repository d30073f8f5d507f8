// The test build fails every case in which the program's code writes rows with
// no transaction open (support/writes_outside_transactions.h): such a write
// escapes the retry of db::runInTransaction and its rollback.
#include "platform/db/database.h"
#include "platform/db/row_chunks.h"
#include "platform/db/transaction.h"
#include "platform/db/write_check.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/test_support.h"
#include "support/test_main.h"
#include "support/writes_outside_transactions.h"

#include <QtTest>

namespace tst_write_check {

namespace {

// A row written by the program's code: RowChunks runs the statement it is given.
void writeThroughTheProgram(db::Database& database, const QString& name)
{
    db::RowChunks rows(
        database, [](const QString& values) { return QStringLiteral("INSERT INTO WriteProbe (sname) VALUES %1").arg(values); },
        QStringLiteral("(?)"));
    rows.add({name});
    rows.finish();
}

int probeRows()
{
    return testsupport::count(QStringLiteral("SELECT count(*) FROM WriteProbe"));
}

} // namespace

class WriteCheckTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetSharedDatabase();
        modMain::gcnMain().exec(QStringLiteral("CREATE TABLE WriteProbe (sname VARCHAR(20))"));
    }

    void rowWrites_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("writes");
        QTest::newRow("insert") << "INSERT INTO T (a) VALUES (?)" << true;
        QTest::newRow("update, lower case and led by blanks") << "\n  update T set a = 1" << true;
        QTest::newRow("delete") << "DELETE FROM T WHERE a = ?" << true;
        QTest::newRow("replace") << "REPLACE INTO T (a) VALUES (1)" << true;
        QTest::newRow("a WITH clause ending in a write") << "WITH x AS (SELECT 1 AS a) INSERT INTO T SELECT a FROM x" << true;
        QTest::newRow("a write read back") << "WITH gone AS (DELETE FROM T RETURNING a) SELECT count(*) FROM gone" << true;
        QTest::newRow("a query") << "SELECT replace(a, 'x', 'y') FROM T WHERE b = 'DELETE FROM T'" << false;
        QTest::newRow("a WITH clause that reads") << "WITH x AS (SELECT 1 AS a) SELECT a FROM x" << false;
        QTest::newRow("a lock") << "SELECT pg_advisory_xact_lock(?)" << false;
        QTest::newRow("the schema") << "CREATE TABLE T (a INTEGER)" << false;
    }
    void rowWrites()
    {
        QFETCH(QString, sql);
        QFETCH(bool, writes);
        QCOMPARE(db::writesRows(sql), writes);
    }

    // Statements written in the tests' own files, wherever the compiler was
    // run from, are their set-up; the program's are checked.
    void setUpFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("setUp");
        QTest::newRow("a test") << SCHOOL_SOURCE_DIR "/tests/attendance/tst_student_absent.cpp" << true;
        QTest::newRow("the generated school") << SCHOOL_SOURCE_DIR "/bench/school_data.cpp" << true;
        QTest::newRow("a test named from the build folder") << "../../tests/support/test_support.cpp" << true;
        QTest::newRow("the program") << SCHOOL_SOURCE_DIR "/src/attendance/student_absent.cpp" << false;
        QTest::newRow("the program named from the build folder") << "../../src/platform/db/row_chunks.cpp" << false;
        QTest::newRow("another tree's tests") << "/elsewhere/tests/tst_x.cpp" << false;
    }
    void setUpFiles()
    {
        QFETCH(QString, file);
        QFETCH(bool, setUp);
        QCOMPARE(testsupport::writtenByTestSetUp(file), setUp);
    }

    // The program's write with no transaction open fails the case it runs in,
    // on the test's thread or on another workstation's once its work ends;
    // the same write in a transaction, and the test's own rows, pass.
    void aWriteOutsideATransactionFailsItsCase_data()
    {
        QTest::addColumn<bool>("otherWorkstation");
        QTest::newRow("this workstation") << false;
        QTest::newRow("another workstation") << true;
    }
    void aWriteOutsideATransactionFailsItsCase()
    {
        QFETCH(bool, otherWorkstation);
        db::Database& database = modMain::gcnMain();
        database.exec(QStringLiteral("INSERT INTO WriteProbe (sname) VALUES ('set up')"));
        db::runInTransaction(database, [&] { writeThroughTheProgram(database, QStringLiteral("in a transaction")); });
        QCOMPARE(probeRows(), 2);
        QEXPECT_FAIL("", "the program wrote a row with no transaction open", Continue);
        if (otherWorkstation)
            QCOMPARE(testsupport::runAtOnce(1, [](int) { writeThroughTheProgram(modMain::gcnMain(), QStringLiteral("alone")); }),
                     QStringList(1));
        else
            writeThroughTheProgram(database, QStringLiteral("alone"));
        QCOMPARE(probeRows(), 3);
    }
};

} // namespace tst_write_check

SCHOOL_TEST_MAIN(tst_write_check::WriteCheckTest)
#include "tst_write_check.moc"
