// A new entry of a numbered list takes the largest number plus one, passing
// over every number a row still names (in any stored form) and every number
// an entry once held, whichever way it is numbered, at once on several
// workstations too, each number searched through an index.
#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/stored_keys.h"
#include "platform/db/transaction.h"
#include "platform/db/unheld_keys.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/earlier_release.h"
#include "support/query_plans.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QtTest>
#include <limits>

namespace tst_unheld_keys {

namespace {

db::Database& database()
{
    return modMain::gcnMain();
}

constexpr int kLargest = std::numeric_limits<int>::max();

// Hobbies 1 to 3; then 3 deleted through the program, which notes it.
void hobbiesWithOneDeleted()
{
    for (int id = 1; id <= 3; ++id)
        database().exec(QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (?, ?)"), {id, QStringLiteral("H%1").arg(id)});
    database().exec(QStringLiteral("DELETE FROM Hobbies WHERE id = 3"));
}

} // namespace

class UnheldKeysTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    // Each way of numbering gives the same number: the one a window shows,
    // the one its save claims, a save's own and one taken with another
    // save's at once.
    void aNumberNamedOrOnceHeldIsPassedOver_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        // Statements planting the rows, each after the table it writes as an
        // earlier release would ("" for a statement of the program's own).
        QTest::addColumn<QStringList>("planted");
        // What "the largest plus one" alone gave, and the number taken now.
        QTest::addColumn<int>("largestPlusOne");
        QTest::addColumn<int>("taken");

        const QString hobbies = QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (1, 'CHESS'), (2, 'CHOIR')");
        QTest::newRow("deleted through the program, nothing naming it")
            << "Hobbies" << "id"
            << QStringList{QString(), hobbies, QString(), QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (3, 'ART')"),
                           QString(), QStringLiteral("DELETE FROM Hobbies WHERE id = 3")}
            << 3 << 4;
        QTest::newRow("gone under an earlier release")
            << "Hobbies" << "id"
            << QStringList{QString(), hobbies, QString(),
                           QStringLiteral("INSERT INTO EarlierGoneCodes (sCodeTable, sCodeKey) VALUES ('hobbies', '3')")}
            << 3 << 4;
        QTest::newRow("named by rows, never held")
            << "Hobbies" << "id"
            << QStringList{QString(), hobbies, QStringLiteral("StudHobbies"),
                           QStringLiteral("INSERT INTO StudHobbies (sadmnno, Id) VALUES ('1001', 3), ('1002', 4), "
                                          "('1003', 2)")}
            << 3 << 5;
        // A staff code kept as text names the member of staff whose number it spells.
        QTest::newRow("named by staff codes kept as text")
            << "Employee" << "Emp_Code"
            << QStringList{QString(),
                           QStringLiteral("INSERT INTO Employee (Emp_Code, Short_Name) VALUES (5, 'AB'), (6, 'CD')"),
                           QStringLiteral("ClassTeacher"),
                           QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) "
                                          "VALUES (1, 1, 'A', '007')"),
                           QStringLiteral("VehicleDriver"),
                           QStringLiteral("INSERT INTO VehicleDriver (VehicleID, tEmpID) VALUES (1, ' 8 ')")}
            << 7 << 9;
    }
    void aNumberNamedOrOnceHeldIsPassedOver()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QStringList, planted);
        QFETCH(int, largestPlusOne);
        QFETCH(int, taken);
        for (qsizetype at = 0; at + 1 < planted.size(); at += 2) {
            if (planted.at(at).isEmpty())
                database().exec(planted.at(at + 1));
            else
                testsupport::writeAsEarlierRelease(planted.at(at), planted.at(at + 1));
        }
        QCOMPARE(db::proposedId(database(), table, column, kLargest), taken);
        db::Transaction transaction(database());
        QCOMPARE(db::claimShownId(database(), table, column, kLargest, largestPlusOne), taken);
        QCOMPARE(db::nextId(database(), table, column, kLargest), taken);
        QCOMPARE(db::nextUnheldId(database(), table, column, kLargest), taken);
        QCOMPARE(db::nextIds(database(), table, column, kLargest, 2), (QList<int>{taken, taken + 1}));
        // A row taking its key anew keeps its own, whatever names it.
        QCOMPARE(db::nextIdReplacing(database(), table, column, kLargest, largestPlusOne - 1), largestPlusOne - 1);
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
    // own, none of them one deleted or named.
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
        hobbiesWithOneDeleted();
        database().exec(QStringLiteral("INSERT INTO EarlierGoneCodes (sCodeTable, sCodeKey) VALUES ('hobbies', '5')"));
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
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Hobbies WHERE id IN (3, 5, 7)")), 0);
    }

    // The numbers held are searched through the indexes of every table that
    // holds them, for every list that rows name, on both databases.
    void theHeldNumbersAreSearched()
    {
        QSet<QString> lists;
        QStringList walked;
        for (const db::ScannedReference& reference : db::scannedReferences(database())) {
            const QString list = reference.parentTable.toLower() + QLatin1Char('.') + reference.parentKey.toLower();
            // Lists keyed by texts are numbered by no one; those keeping
            // their numbers as texts (kitchen items) are.
            const db::KeyReading reading = db::keyReadingOf(database(), reference.table, reference.column,
                                                            reference.parentTable, reference.parentKey);
            if (lists.contains(list) || (reading.listText && !reading.byNumber()))
                continue;
            lists.insert(list);
            const QStringList plan = testsupport::planLines(
                db::heldNumbersQuery(database(), reference.parentTable, reference.parentKey, {1, 2, 3}), true);
            QStringList holders{reference.parentTable};
            for (const db::ScannedReference& naming : db::scannedReferences(database()))
                if (naming.parentTable.compare(reference.parentTable, Qt::CaseInsensitive) == 0)
                    holders << naming.table;
            for (const QString& table : std::as_const(holders))
                if (const QString line = testsupport::lineWalking(plan, table, QStringLiteral("r")); !line.isEmpty())
                    walked << QStringLiteral("%1: %2 read through: %3").arg(list, table, line);
            for (const QString& record : {QStringLiteral("DeletedCodes"), QStringLiteral("EarlierGoneCodes")})
                if (const QString line = testsupport::lineWalking(plan, record, QStringLiteral("d")); !line.isEmpty())
                    walked << QStringLiteral("%1: %2 read through: %3").arg(list, record, line);
        }
        QVERIFY2(lists.size() > 50, "the lists were not found");
        for (const QString& line : std::as_const(walked))
            qInfo("%s", qPrintable(line));
        QVERIFY2(walked.isEmpty(), qPrintable(QStringLiteral("%1 walks, the first: %2").arg(walked.size()).arg(walked.value(0))));
    }
};

} // namespace tst_unheld_keys

SCHOOL_TEST_MAIN(tst_unheld_keys::UnheldKeysTest)
#include "tst_unheld_keys.moc"
