// A new entry of a numbered list takes the largest number an entry holds or
// a row names, plus one, whichever way it is numbered: a deleted top number
// nothing names is given again, a number a row names in any form (or keeps in
// the words of what it named) never is; at once on several workstations too,
// each table read at one end of an index.
#include "platform/db/database.h"
#include "platform/db/largest_number.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/stored_keys.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/earlier_release.h"
#include "support/query_plans.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QtTest>
#include <limits>

namespace tst_largest_number {

namespace {

db::Database& database()
{
    return modMain::gcnMain();
}

constexpr int kLargest = std::numeric_limits<int>::max();

} // namespace

class LargestNumberTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    // Each way of numbering gives the same number: the one a window shows,
    // the one its save claims, a save's own and one taken with another
    // save's at once.
    void aNewEntryTakesTheLargestHeldOrNamedPlusOne_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        // Statements planting the rows, each after the table it writes as an
        // earlier release would ("" for a statement of the program's own).
        QTest::addColumn<QStringList>("planted");
        QTest::addColumn<int>("taken");

        const QString hobbies = QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (1, 'CHESS'), (2, 'CHOIR')");
        QTest::newRow("the top deleted through the program, nothing naming it")
            << "Hobbies" << "id"
            << QStringList{QString(), hobbies, QString(), QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (3, 'ART')"),
                           QString(), QStringLiteral("DELETE FROM Hobbies WHERE id = 3")}
            << 3;
        QTest::newRow("the top gone under an earlier release, nothing naming it")
            << "Hobbies" << "id"
            << QStringList{QString(), hobbies, QString(),
                           QStringLiteral("INSERT INTO EarlierGoneCodes (sCodeTable, sCodeKey) VALUES ('hobbies', '3')")}
            << 3;
        QTest::newRow("named by rows of a reference, never held")
            << "Hobbies" << "id"
            << QStringList{QString(), hobbies, QStringLiteral("StudHobbies"),
                           QStringLiteral("INSERT INTO StudHobbies (sadmnno, Id) VALUES ('1001', 3), ('1002', 4), "
                                          "('1003', 2)")}
            << 5;
        // A staff code kept as text names the member of staff whose number it
        // spells; one spelling none, or a number beyond any, names nobody.
        QTest::newRow("named by staff codes kept as text")
            << "Employee" << "Emp_Code"
            << QStringList{QString(),
                           QStringLiteral("INSERT INTO Employee (Emp_Code, Short_Name) VALUES (5, 'AB'), (6, 'CD')"),
                           QStringLiteral("ClassTeacher"),
                           QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) "
                                          "VALUES (1, 1, 'A', '12'), (1, 1, 'B', 'X40'), "
                                          "(1, 1, 'C', '1234567890123456789')"),
                           QStringLiteral("VehicleDriver"),
                           QStringLiteral("INSERT INTO VehicleDriver (VehicleID, tEmpID) VALUES (1, ' 008 ')")}
            << 13;
        // A posted invoice kept naming no vendor keeps the gone vendor's
        // number in words.
        QTest::newRow("kept in words only")
            << "Vendor" << "VendorID"
            << QStringList{QString(),
                           QStringLiteral("INSERT INTO Vendor (VendorID, VendorName) VALUES (1, 'LAMPS'), (2, 'BOOKS')"),
                           QString(),
                           QStringLiteral("INSERT INTO Purchase (InvoiceNo, SupplierInvoiceNo, SupplierInvoiceDate, "
                                          "VendorID, InvoiceDate, Status, sGoneVendor) "
                                          "VALUES (1, 'L1', '2026-02-03', NULL, '2026-02-03', 'A', '9')")}
            << 10;
        QTest::newRow("kitchen item codes kept as text")
            << "ShopItems" << "ItemCode"
            << QStringList{QString(),
                           QStringLiteral("INSERT INTO ShopItems (ItemCode, ItemName) VALUES ('0012', 'RICE'), "
                                          "('0003', 'SALT'), ('0013', 'OIL')"),
                           QString(), QStringLiteral("DELETE FROM ShopItems WHERE ItemCode = '0013'")}
            << 13;
    }
    void aNewEntryTakesTheLargestHeldOrNamedPlusOne()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QStringList, planted);
        QFETCH(int, taken);
        for (qsizetype at = 0; at + 1 < planted.size(); at += 2) {
            if (planted.at(at).isEmpty())
                database().exec(planted.at(at + 1));
            else
                testsupport::writeAsEarlierRelease(planted.at(at), planted.at(at + 1));
        }
        QCOMPARE(db::proposedId(database(), table, column, kLargest), taken);
        db::Transaction transaction(database());
        QCOMPARE(db::claimShownId(database(), table, column, kLargest, taken), taken);
        QCOMPARE(db::nextId(database(), table, column, kLargest), taken);
        QCOMPARE(db::nextUnheldId(database(), table, column, kLargest), taken);
        QCOMPARE(db::nextIds(database(), table, column, kLargest, 2), (QList<int>{taken, taken + 1}));
    }

    // What the numbering keeps of the schema (the references declared) goes
    // when the schema changes, and with the transaction that changed it.
    void aReferenceDeclaredSinceIsPassedOverToo()
    {
        database().exec(QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (1, 'CHESS'), (2, 'CHOIR')"));
        QCOMPARE(db::proposedId(database(), QStringLiteral("Hobbies"), QStringLiteral("id"), kLargest), 3);
        database().exec(QStringLiteral("CREATE TABLE t_hobby_uses (nhobby INTEGER REFERENCES Hobbies (id))"));
        testsupport::writeAsEarlierRelease(QStringLiteral("t_hobby_uses"),
                                           QStringLiteral("INSERT INTO t_hobby_uses (nhobby) VALUES (3)"));
        QCOMPARE(db::proposedId(database(), QStringLiteral("Hobbies"), QStringLiteral("id"), kLargest), 4);
        {
            db::Transaction rolledBack(database());
            database().exec(QStringLiteral("CREATE TABLE t_hobby_more (nhobby INTEGER REFERENCES Hobbies (id))"));
            database().exec(QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (4, 'ART')"));
            database().exec(QStringLiteral("INSERT INTO t_hobby_more (nhobby) VALUES (4)"));
            QCOMPARE(db::proposedId(database(), QStringLiteral("Hobbies"), QStringLiteral("id"), kLargest), 5);
        }
        QCOMPARE(db::proposedId(database(), QStringLiteral("Hobbies"), QStringLiteral("id"), kLargest), 4);
    }

    // Saves at several workstations at once each take a number of their
    // own, above every number a row names.
    void savesAtOnceTakeDistinctFreeNumbers_data()
    {
        QTest::addColumn<bool>("unheld");
        QTest::newRow("under the lock of the table's key") << false;
        QTest::newRow("each number under a lock of its own") << true;
    }
    void savesAtOnceTakeDistinctFreeNumbers()
    {
        QFETCH(bool, unheld);
        testsupport::resetSharedDatabase();
        database().exec(QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (1, 'CHESS'), (2, 'CHOIR')"));
        testsupport::writeAsEarlierRelease(QStringLiteral("StudHobbies"),
                                           QStringLiteral("INSERT INTO StudHobbies (sadmnno, Id) VALUES ('1001', 7)"));
        constexpr int workstations = 4;
        constexpr int eachSaves = 3;
        const QStringList outcomes = testsupport::runAtOnce(workstations, [unheld](int place) {
            for (int k = 0; k < eachSaves; ++k)
                db::runInTransaction(database(), [&] {
                    const int id = unheld ? db::nextUnheldId(database(), QStringLiteral("Hobbies"), QStringLiteral("id"), kLargest)
                                          : db::nextId(database(), QStringLiteral("Hobbies"), QStringLiteral("id"), kLargest);
                    database().exec(QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (?, ?)"),
                                    {id, QStringLiteral("HOBBY %1.%2").arg(place).arg(k)});
                });
        });
        QCOMPARE(outcomes, QStringList(workstations));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(DISTINCT id) FROM Hobbies WHERE Name LIKE 'HOBBY%'")),
                 workstations * eachSaves);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT min(id) FROM Hobbies WHERE Name LIKE 'HOBBY%'")), 8);
    }

    // The largest of every table holding or naming a list's numbers is read
    // at one end of an index, for every list that rows name, on both databases.
    void theLargestIsReadAtOneEndOfAnIndex()
    {
        // Lists keyed by texts are numbered by no one; those keeping their
        // numbers as texts (kitchen items) are. Members of staff take their
        // numbers from the payroll, never from here: their codes kept as
        // texts have no index on the number they spell.
        QSet<QString> numbered;
        QSet<QString> namedByTexts;
        for (const db::ScannedReference& reference : db::scannedReferences(database())) {
            const QString list = reference.parentTable.toLower() + QLatin1Char('.') + reference.parentKey.toLower();
            const db::KeyReading reading = db::keyReadingOf(database(), reference.table, reference.column,
                                                            reference.parentTable, reference.parentKey);
            if (reading.byNumber())
                numbered.insert(list);
            if (reading.namingText && !reading.listText)
                namedByTexts.insert(list);
        }
        QVERIFY2(numbered.size() > 50, "the lists were not found");
        QCOMPARE(namedByTexts, QSet<QString>{QStringLiteral("employee.emp_code")});
        QStringList walked;
        const QSet<QString> searched = numbered - namedByTexts;
        for (const QString& list : searched) {
            const QString table = list.section(QLatin1Char('.'), 0, 0);
            const db::BoundQuery query = db::largestHeldNumberQuery(database(), table, list.section(QLatin1Char('.'), 1), 100);
            const QStringList plan = testsupport::planLines(query, true);
            QSet<QString> holders{table};
            for (const db::ScannedReference& naming : db::scannedReferences(database()))
                if (naming.parentTable.compare(table, Qt::CaseInsensitive) == 0)
                    holders << naming.table.toLower();
            for (qsizetype k = 0; k < query.params.size(); ++k)
                for (const QString& holder : std::as_const(holders))
                    if (const QString line = testsupport::lineWalking(plan, holder, QStringLiteral("k%1").arg(k));
                        !line.isEmpty()) {
                        walked << QStringLiteral("%1: %2 read through: %3").arg(list, holder, line);
                        break;
                    }
        }
        for (const QString& line : std::as_const(walked))
            qInfo("%s", qPrintable(line));
        QVERIFY2(walked.isEmpty(), qPrintable(QStringLiteral("%1 walks, the first: %2").arg(walked.size()).arg(walked.value(0))));
    }
};

} // namespace tst_largest_number

SCHOOL_TEST_MAIN(tst_largest_number::LargestNumberTest)
#include "tst_largest_number.moc"
