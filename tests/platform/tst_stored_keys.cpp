// A stored key is read by one rule, in the program and in the database alike,
// on both databases: what a row naming a list of texts or a list of numbers
// through a text column names.
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/stored_keys.h"
#include "shell/mod_main.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QtTest>

namespace tst_stored_keys {

namespace {

db::Database& here()
{
    return modMain::gcnMain();
}

// What the database reads of `stored`, by the same rule.
QVariant readInSql(const db::KeyReading& reading, const QString& stored, bool asNumber)
{
    QString key = db::namedKeySql(here().dialect(), reading, QStringLiteral("r.x"));
    if (asNumber)
        key = db::numberOfKeySql(key);
    return here().scalar(QStringLiteral("SELECT %1 FROM (SELECT CAST(? AS VARCHAR(40)) AS x) r").arg(key), {stored});
}

} // namespace

class StoredKeysTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::resetDatabase(); }

    void theProgramAndTheDatabaseReadAKeyAlike_data()
    {
        QTest::addColumn<bool>("namingNumbers");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("number");
        const QVariant none = QVariant();
        QTest::newRow("a copy with trailing blanks") << false << "RLN8  " << "RLN8" << none;
        QTest::newRow("a copy in lower case") << false << "rln7" << "RLN7" << none;
        QTest::newRow("a division in lower case") << false << "a" << "A" << none;
        QTest::newRow("a blank before counts") << false << " A" << " A" << none;
        QTest::newRow("a letter beyond a to z as it stands") << false << "é" << "é" << none;
        QTest::newRow("an empty text") << false << "" << "" << none;
        QTest::newRow("a blank text") << false << "   " << "" << none;
        QTest::newRow("a staff code with leading zeros") << true << "007" << "7" << QVariant(7LL);
        QTest::newRow("a staff code with a blank before it") << true << " 7" << "7" << QVariant(7LL);
        QTest::newRow("a staff code with trailing blanks") << true << "12  " << "12" << QVariant(12LL);
        QTest::newRow("a staff code of noughts names none") << true << "000" << "0" << QVariant(0LL);
        QTest::newRow("a staff code of letters") << true << "abc " << "ABC" << none;
        QTest::newRow("a staff code spelling no number") << true << "12X" << "12X" << none;
        QTest::newRow("a staff code too long for a number") << true << "1234567890123456789" << "1234567890123456789"
                                                              << none;
        QTest::newRow("a blank staff code") << true << "  " << "" << none;
    }
    void theProgramAndTheDatabaseReadAKeyAlike()
    {
        QFETCH(bool, namingNumbers);
        QFETCH(QString, stored);
        QFETCH(QString, key);
        QFETCH(QVariant, number);
        const db::KeyReading reading{true, !namingNumbers};
        QCOMPARE(db::namedKeyText(reading, stored), key);
        QCOMPARE(readInSql(reading, stored, false).toString(), key);
        if (!namingNumbers)
            return;
        const std::optional<qlonglong> spelled = db::numberSpelledBy(key);
        QCOMPARE(spelled ? QVariant(*spelled) : QVariant(), number);
        const QVariant read = readInSql(reading, stored, true);
        QCOMPARE(read.isNull() ? QVariant() : QVariant(read.toLongLong()), number);
    }

    // A staff code kept as text names the employee whose number it spells
    // as keys are written ('7'), alike in the program and both databases; a
    // number beyond an employee's is compared, never refused.
    void aStoredCodeSpellsItsNumberAsWritten_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QVariant>("number");
        const QVariant none = QVariant();
        QTest::newRow("as written") << "7" << QVariant(7LL);
        QTest::newRow("none") << "0" << QVariant(0LL);
        QTest::newRow("leading zeros") << "007" << none;
        QTest::newRow("a blank before") << " 7" << none;
        QTest::newRow("a blank after") << "7 " << none;
        QTest::newRow("18 digits") << "999999999999999999" << QVariant(999999999999999999LL);
        QTest::newRow("19 digits") << "1234567890123456789" << none;
        QTest::newRow("letters") << "ab" << none;
        QTest::newRow("empty") << "" << none;
    }
    void aStoredCodeSpellsItsNumberAsWritten()
    {
        QFETCH(QString, stored);
        QFETCH(QVariant, number);
        const std::optional<qlonglong> inProgram = db::storedNumberOf(stored);
        QCOMPARE(inProgram ? QVariant(*inProgram) : QVariant(), number);
        const QVariant inSql = here().scalar(
            QStringLiteral("SELECT %1 FROM (SELECT CAST(? AS VARCHAR(40)) AS x) r").arg(db::storedNumberSql(QStringLiteral("r.x"))),
            {stored});
        QCOMPARE(inSql.isNull() ? QVariant() : QVariant(inSql.toLongLong()), number);
        QVERIFY(!here()
                     .scalar(QStringLiteral("SELECT 1 FROM Employee e, (SELECT CAST(? AS VARCHAR(40)) AS x) r "
                                            "WHERE e.Emp_Code = %1")
                                 .arg(db::storedNumberSql(QStringLiteral("r.x"))),
                             {stored})
                     .isValid());
    }

    // Every form a row may keep a key in takes the key's one lock: the list's
    // mend of rows keeping it so and a save naming the entry wait for each
    // other; a key that is another by the rule takes another.
    void oneLockForEveryFormOfAKey_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QVariant>("form");
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<bool>("same");
        QTest::newRow("a staff code with noughts and a blank") << "Employee" << QVariant("009 ") << QVariant(9) << true;
        QTest::newRow("a staff code with a blank before") << "Employee" << QVariant(" 9") << QVariant("9") << true;
        QTest::newRow("a division in another case") << "Division" << QVariant("r  ") << QVariant("R") << true;
        QTest::newRow("a copy in another case") << "BooksInfo" << QVariant("ln4930-2") << QVariant("LN4930-2") << true;
        QTest::newRow("another staff code") << "Employee" << QVariant("90") << QVariant(9) << false;
        QTest::newRow("nought itself") << "Employee" << QVariant("000") << QVariant(0) << true;
    }
    void oneLockForEveryFormOfAKey()
    {
        QFETCH(QString, list);
        QFETCH(QVariant, form);
        QFETCH(QVariant, key);
        QFETCH(bool, same);
        QCOMPARE(db::codeLockName(list, form) == db::codeLockName(list, key), same);
    }
};

} // namespace tst_stored_keys

SCHOOL_TEST_MAIN(tst_stored_keys::StoredKeysTest)
#include "tst_stored_keys.moc"
