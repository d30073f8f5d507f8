// A connection is told when one of its writes noted a key the list of rows
// naming deleted entries holds (on PostgreSQL by the server, on SQLite by the
// row written), and a commit takes the record of such keys only then: a save
// writing no listed key sends nothing for the list, while every way a listed
// key can be written is still counted at the commit (in a savepoint, after a
// savepoint rolled back, after a mend took the record, with the client asking
// to hear errors only, with a result not read to its end), and a school whose
// triggers an earlier release made is told from its upgrade on.
#include "platform/db/database.h"
#include "platform/db/listed_keys_written.h"
#include "platform/db/migrations.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/transaction.h"
#include "support/earlier_release.h"
#include "support/program_database.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>

namespace tst_listed_keys_told {

using programdb::conn;
using programdb::exec;

namespace {

// JOE borrowed and returned GONE1, GONE2 and GONE3, two loans each, which an
// earlier release then deleted: three groups of two loans on the list.
void schoolWithGoneCopies()
{
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES ('1002', 'JOE')"));
    exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies) VALUES (1, 'OPTICKS', 3)"));
    for (int copy = 1; copy <= 3; ++copy) {
        exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype) VALUES (?, 1, 0, 'X')"),
             {QStringLiteral("GONE%1").arg(copy)});
        for (int loan = 0; loan < 2; ++loan)
            exec(QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus, "
                                "dreturndate, nfineamt) VALUES (?, '1002', ?, ?, ?, 'R', ?, 0)"),
                 {copy * 10 + loan, QDate(2025, 9, 1), QDate(2025, 9, 15), QStringLiteral("GONE%1").arg(copy),
                  QDate(2025, 9, 10)});
    }
    testsupport::deleteAsEarlierRelease(QStringLiteral("BooksInfo"), QStringLiteral("naceno LIKE 'GONE%'"));
    db::scanOrphanRows(conn());
}

// The loan groups as stored, and as the loans stand: "copy: loans".
QStringList groupTexts(const QString& sql)
{
    return programdb::rowTexts(conn(), sql, {}, [](const QSqlQuery& row) {
        return QStringLiteral("%1: %2").arg(row.value(0).toString(), row.value(1).toString());
    });
}

QStringList storedGroups()
{
    return groupTexts(QStringLiteral(
        "SELECT sMissingKey, nRows FROM SchemaOrphans WHERE lower(sTable) = 'issuebook' ORDER BY sMissingKey"));
}

QStringList standingGroups()
{
    return groupTexts(QStringLiteral(
        "SELECT naceno, count(*) FROM IssueBook WHERE naceno LIKE 'GONE%' GROUP BY naceno ORDER BY naceno"));
}

void deleteLoansOf(const QString& copy)
{
    exec(QStringLiteral("DELETE FROM IssueBook WHERE naceno = ?"), {copy});
    conn().announceChange(QStringLiteral("IssueBook"));
}

// The statements a transaction that runs `work` and announces `table` sends.
int statementsOf(const QString& table, const QString& work)
{
    const int before = conn().statementsRun();
    db::runInTransaction(conn(), [&] {
        exec(work);
        conn().announceChange(table);
    });
    return conn().statementsRun() - before;
}

} // namespace

class ListedKeysToldTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        schoolWithGoneCopies();
    }

    void aSaveWritingNoListedKeyAsksNothingAtCommit()
    {
        QCOMPARE(storedGroups().size(), 3);
        const QString keepLoan = QStringLiteral("UPDATE IssueBook SET nfineamt = 0 WHERE nloanid = 10");
        // The same work announced as a table naming no list, which no commit
        // counts for: the save of the loans sends no statement more.
        statementsOf(QStringLiteral("IssueBook"), keepLoan);
        const int ofLoans = statementsOf(QStringLiteral("IssueBook"), keepLoan);
        const int ofNothingListed = statementsOf(QStringLiteral("NamesNoList"), keepLoan);
        QCOMPARE(ofLoans, ofNothingListed);
        QCOMPARE(storedGroups(), standingGroups());
    }

    void everyListedKeyWrittenIsCounted_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("in the transaction") << "transaction";
        QTest::newRow("in a savepoint kept") << "savepoint kept";
        QTest::newRow("after a savepoint rolled back") << "savepoint rolled back";
        QTest::newRow("after a mend took the record") << "after a mend";
        QTest::newRow("client hearing errors only") << "errors only";
        QTest::newRow("result not read to its end") << "result unread";
    }
    void everyListedKeyWrittenIsCounted()
    {
        QFETCH(QString, way);
        if (way == QLatin1String("errors only")) {
            if (conn().driver() != db::Driver::PostgreSQL)
                QSKIP("SQLite has no messages to hear");
            QVERIFY(QSqlQuery(conn().handle()).exec(QStringLiteral("SET client_min_messages = error")));
        }
        if (way == QLatin1String("result unread") && conn().driver() != db::Driver::PostgreSQL)
            QSKIP("SQLite commits no transaction while a statement is being read");
        // Kept open past the commit, its last row unread.
        QSqlQuery deleted(conn().handle());
        deleted.setForwardOnly(true);
        db::runInTransaction(conn(), [&] {
            if (way == QLatin1String("transaction")) {
                deleteLoansOf(QStringLiteral("GONE1"));
            } else if (way == QLatin1String("savepoint kept")) {
                db::runInTransaction(conn(), [&] { deleteLoansOf(QStringLiteral("GONE1")); });
            } else if (way == QLatin1String("savepoint rolled back")) {
                try {
                    db::runInTransaction(conn(), [&] {
                        deleteLoansOf(QStringLiteral("GONE1"));
                        throw std::runtime_error("refused");
                    });
                } catch (const std::runtime_error&) {
                }
                deleteLoansOf(QStringLiteral("GONE2"));
            } else if (way == QLatin1String("after a mend")) {
                deleteLoansOf(QStringLiteral("GONE1"));
                db::relistOrphanGroups(conn(), db::listedOrphanRows(conn()).constLast());
                deleteLoansOf(QStringLiteral("GONE2"));
            } else if (way == QLatin1String("errors only")) {
                deleteLoansOf(QStringLiteral("GONE3"));
            } else {
                QVERIFY(deleted.exec(QStringLiteral("DELETE FROM IssueBook WHERE naceno = 'GONE2' RETURNING nloanid")));
                QVERIFY(deleted.next());
                conn().announceChange(QStringLiteral("IssueBook"));
            }
        });
        if (way == QLatin1String("errors only"))
            QVERIFY(QSqlQuery(conn().handle()).exec(QStringLiteral("RESET client_min_messages")));
        QCOMPARE(storedGroups(), standingGroups());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ListedKeysWritten")), 0);
    }

    // The function an earlier release made told the connection nothing: the
    // upgrade writes it as this release does.
    void anEarlierReleasesFunctionIsWrittenAnewAtTheUpgrade()
    {
        if (conn().driver() != db::Driver::PostgreSQL)
            QSKIP("SQLite's triggers note the keys themselves");
        QString earlier = conn().dialect().listedKeyNoteBody();
        earlier.replace(QRegularExpression(QStringLiteral("; IF FOUND AND [^;]*; RAISE [^;]*; END IF")),
                        QString());
        QVERIFY(!earlier.contains(QLatin1String("RAISE")));
        conn().execTriggerDefinition(
            QStringLiteral("CREATE OR REPLACE FUNCTION lkw_note() RETURNS trigger LANGUAGE plpgsql AS $f$%1$f$").arg(earlier));
        db::MigrationRunner(conn()).applyAll();
        db::runInTransaction(conn(), [&] { deleteLoansOf(QStringLiteral("GONE1")); });
        QCOMPARE(storedGroups(), standingGroups());
    }
};

} // namespace tst_listed_keys_told

SCHOOL_TEST_MAIN(tst_listed_keys_told::ListedKeysToldTest)
#include "tst_listed_keys_told.moc"
