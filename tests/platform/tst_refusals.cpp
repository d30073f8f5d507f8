/*
 * Sends the database values it cannot hold and checks the message the user then sees. Each data
 * row pairs one statement with one value. If the database throws, the error goes through
 * ui::showFailure, and the logged message is compared with the expected text and with
 * db::describe. If SQLite accepts the value, the test reads it back instead. A last test covers
 * null characters, which are dropped from texts rather than refused.
 */
#include "platform/db/database.h"
#include "platform/ui/failure.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_refusals {

namespace {

// Three characters long: a QString carries its length, so the null in the middle does not end it.
const QString kNul = QStringLiteral("A") + QChar(0) + QStringLiteral("B");

} // namespace

// Values the database refuses reach the user in his terms, the database's own
// text kept in the message's details.
class RefusalsTest : public QObject {
    Q_OBJECT
private slots:
    // Class 1 is there for the duplicate key to collide with, and issue 7 has a detail row so that
    // deleting its header breaks a reference.
    void init()
    {
        testsupport::resetDatabase();
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'I')"));
        // The header goes in before its detail, which would otherwise name a missing row and be
        // refused.
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO StockIssueHDR (STIid, STDate, tEmpID) VALUES (7, ?, 'E1')"),
                                {QDate(2026, 3, 2)});
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO StockIssueDet (STIid, ItemCode, Qty) VALUES (7, 1, 2)"));
    }

    void refusalsAreShownInTheUsersTerms_data()
    {
        // Every statement has exactly one placeholder, filled from the value column.
        QTest::addColumn<QString>("write");
        QTest::addColumn<QVariant>("value");
        // What SQLite, which refuses keys, texts too long and numbers beyond NUMERIC columns but not beyond
        // whole-number widths, stored; empty: refused on both.
        QTest::addColumn<QString>("readBack");
        QTest::addColumn<QString>("message");    // the main line on PostgreSQL
        // 51 characters, one more than the field holds. The message quotes only the beginning of a
        // long text, followed by an ellipsis.
        QTest::newRow("text too long") << "INSERT INTO Classes (nclassid, sclassname) VALUES (2, ?)"
                                       << QVariant(QString(51, QLatin1Char('x'))) << ""
                                       << "The text \"xxxxxxxxxxxxxxxxxxxx…\" is too long for its field: the field "
                                          "holds at most 50 characters.";
        // A short text is quoted whole, and a limit of one reads "character", not "characters".
        QTest::newRow("fixed-length text too long")
            << "INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, promoted) VALUES ('1001', 1, 1, 'A', ?)"
            << QVariant(QStringLiteral("YES")) << ""
            << "The text \"YES\" is too long for its field: the field holds at most 1 character.";
        // 3000000000 is above 2147483647 but fits the 64-bit value that carries it, so the
        // database is what refuses it and not the conversion here.
        QTest::newRow("whole number out of range")
            << "INSERT INTO Classes (nclassid, sclassname, nperiods) VALUES (3, 'III', ?)" << QVariant(qlonglong(3000000000LL))
            << "SELECT nperiods FROM Classes WHERE nclassid = 3"
            << "The number entered is out of range: the field holds numbers from -2147483648 to 2147483647.";
        // The same limit from below, on a key. The row is read back by its name because the key is
        // the value being tested.
        QTest::newRow("key out of range") << "INSERT INTO Classes (nclassid, sclassname) VALUES (?, 'IV')"
                                          << QVariant(qlonglong(-3000000000LL))
                                          << "SELECT nclassid FROM Classes WHERE sclassname = 'IV'"
                                          << "The number entered is out of range: the field holds numbers from "
                                             "-2147483648 to 2147483647.";
        // Just above 9999.99, the largest number the field holds, and sent as text. With no
        // read-back, SQLite must refuse it too.
        QTest::newRow("decimal number out of range")
            << "INSERT INTO ExamMark (nexamtypeid, nclassid, ngroupid, nsubjectid, nmaxmark) VALUES (1, 1, 0, 1, ?)"
            << QVariant(QStringLiteral("10000")) << ""
            << "The number entered is out of range: the field holds numbers from -9999.99 to 9999.99.";
        // One wording serves both directions of a broken reference: a detail naming issue 99,
        // which does not exist, and the deletion of issue 7, which is still named.
        const char* related = "Related records exist: the entry is used by other records, or refers to a record "
                              "that no longer exists.";
        QTest::newRow("reference to a missing row") << "INSERT INTO StockIssueDet (STIid, ItemCode, Qty) VALUES (?, 1, 1)"
                                                    << QVariant(99) << "" << related;
        QTest::newRow("row still referred to") << "DELETE FROM StockIssueHDR WHERE STIid = ?" << QVariant(7) << ""
                                               << related;
        // The expected text is compared character by character, its double space included.
        QTest::newRow("duplicate key") << "INSERT INTO Classes (nclassid, sclassname) VALUES (?, 'again')" << QVariant(1)
                                       << "" << "You are trying to Save Duplicate  Data,Verify Data !";
    }
    void refusalsAreShownInTheUsersTerms()
    {
        QFETCH(QString, write);
        QFETCH(QVariant, value);
        QFETCH(QString, readBack);
        QFETCH(QString, message);
        db::Database& database = modMain::gcnMain();
        try {
            database.exec(write, {value});
        } catch (const db::DbError& error) {
            // On SQLite a refusal is right only for rows without a read-back; an error on the
            // others fails here with the database's own text.
            QVERIFY2(testsupport::onPostgres() || readBack.isEmpty(), qPrintable(error.description()));
            // Must exist before showFailure() runs, so that the message is recorded.
            testsupport::MessageLog log;
            ui::showFailure(error, QStringLiteral("CLASSES"));
            QCOMPARE(log.messages().size(), 1);
            QCOMPARE(log.last(), message);
            QCOMPARE(db::describe(error), message);
            // The database's own text stays at hand, below the main line.
            QCOMPARE(log.messages().first().details, error.description());
            QVERIFY(!error.description().isEmpty());
            // The details must add to the main line, not repeat it.
            QVERIFY(!error.description().contains(message));
            return;
        }
        // Reached only when nothing was thrown, which PostgreSQL may not do for any row.
        QVERIFY2(!testsupport::onPostgres() && !readBack.isEmpty(), "the database accepted the value");
        // SQLite keeps integer widths as names only: the value is stored as given.
        const QVariant stored = database.scalar(readBack);
        // A text stored in a numeric column may come back as a number written differently, so
        // those two are compared by value. Otherwise the texts must match, as with 3000000000.
        if (value.typeId() == QMetaType::QString && stored.typeId() != QMetaType::QString)
            QCOMPARE(stored.toDouble(), value.toDouble());
        else
            QCOMPARE(stored.toString(), value.toString());
    }

    // A null character typed or pasted into a text never reaches either
    // database: the text is written and compared without it, alike on both.
    void nullCharactersAreLeftOut()
    {
        db::Database& database = modMain::gcnMain();
        database.exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (5, ?)"), {kNul});
        QCOMPARE(database.scalar(QStringLiteral("SELECT sclassname FROM Classes WHERE nclassid = 5")).toString(),
                 QStringLiteral("AB"));
        // A prepared statement is checked as well as a direct exec(), since both take parameters.
        db::PreparedStatement rename = database.prepare(QStringLiteral("UPDATE Classes SET sclassname = ? WHERE nclassid = ?"));
        // Nulls at the start, in the middle and at the end: class 1 must become plain "AB".
        rename.exec({QString(QChar(0)) + kNul + QChar(0), 1});
        // The searched text carries a null too. Finding both classes, 1 and 5, shows that it is
        // dropped from comparisons as well as from writes.
        QCOMPARE(database.scalar(QStringLiteral("SELECT count(*) FROM Classes WHERE sclassname = ?"), {kNul}).toInt(), 2);
    }
};

} // namespace tst_refusals

SCHOOL_TEST_MAIN(tst_refusals::RefusalsTest)
#include "tst_refusals.moc"
