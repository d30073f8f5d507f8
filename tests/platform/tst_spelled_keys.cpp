// The upgrade writes every key an earlier release stored in another form as
// its entry spells it, so that rows and entries compare exactly from then on;
// the keys of one gone entry are written one way, and a row whose rewriting
// would repeat a row stored once keeps its key and is listed.
#include "platform/db/database.h"
#include "platform/db/declared_references.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/spelled_keys.h"
#include "platform/db/transaction.h"
#include "program_code_references.h"
#include "shell/mod_main.h"
#include "support/earlier_release.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QtTest>

namespace tst_spelled_keys {

namespace {

db::Database& conn()
{
    return modMain::gcnMain();
}

void upgrade()
{
    upgradeRowsOfEarlierReleases(conn());
}

QStringList stored(const QString& sql, const QVariantList& params = {})
{
    return conn().firstColumnTexts(sql, params);
}

// The groups listed of the columns naming divisions, staff and copies.
QStringList listed()
{
    return stored(QStringLiteral("SELECT lower(sTable) || '.' || lower(sColumn) || ' ' || sMissingKey || ': ' || "
                                 "CAST(nRows AS VARCHAR(10)) FROM SchemaOrphans WHERE lower(sColumn) IN "
                                 "('divisionid', 'cdivisionid', 'tempid', 'naceno') ORDER BY 1"));
}

void write(const QString& table, const QString& statement, const QVariantList& params = {})
{
    testsupport::writeAsEarlierRelease(table, statement, params);
}

} // namespace

class SpelledKeysTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    void aKeyIsWrittenAsItsEntrySpellsIt_data()
    {
        QTest::addColumn<bool>("namingNumbers");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        // Entries of the text list: 'A', 'B ' (with a blank) and 'b'; gone
        // keys written as the list's spellings say.
        QTest::newRow("an entry's own spelling") << false << "A" << "";
        QTest::newRow("another case") << false << "a" << "A";
        QTest::newRow("trailing blanks") << false << "A  " << "A";
        QTest::newRow("one entry exactly, though another differs only in blanks") << false << "B " << "";
        QTest::newRow("the entry without the blanks first") << false << "b  " << "b";
        QTest::newRow("a blank for none") << false << "   " << "";
        QTest::newRow("gone, as the list spells it") << false << "c " << "C";
        QTest::newRow("gone, no spelling chosen: without its blanks") << false << "d  " << "d";
        QTest::newRow("leading blanks count") << false << " A" << "";
        QTest::newRow("a staff code's leading zeros") << true << "007" << "7";
        QTest::newRow("a staff code's blanks") << true << " 7 " << "7";
        QTest::newRow("a staff code as written") << true << "7" << "";
        QTest::newRow("zero names none") << true << "000" << "0";
        QTest::newRow("a blank code") << true << "  " << "";
        QTest::newRow("a code that is no number") << true << "ab " << "AB";
        QTest::newRow("past 18 digits: a text") << true << "0099999999999999999999" << "";
    }
    void aKeyIsWrittenAsItsEntrySpellsIt()
    {
        QFETCH(bool, namingNumbers);
        QFETCH(QString, stored);
        QFETCH(QString, written);
        db::ListSpellings list;
        for (const QString& entry : {QStringLiteral("A"), QStringLiteral("B "), QStringLiteral("b")})
            list.entries[db::textKeyOf(entry)] << entry;
        list.gone.insert(QStringLiteral("C"), QStringLiteral("C"));
        const std::optional<QString> spelling =
            db::respelled(namingNumbers ? db::kTextNamingNumbers : db::kTextNamingTexts, stored, list);
        QCOMPARE(spelling.value_or(QString()), written);
        if (written.isEmpty() && !stored.trimmed().isEmpty())
            QVERIFY(!spelling);
    }

    // Rows of several tables naming standing and gone divisions and staff
    // in the forms earlier releases left: after the upgrade each names its
    // entry exactly, a gone entry is named one way everywhere (as most of
    // its rows spelled it), and the list groups them so.
    void anUpgradeWritesEveryFormOnce()
    {
        write(QStringLiteral("Division"), QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('Bb')"));
        write(QStringLiteral("Employee"), QStringLiteral("INSERT INTO Employee (Emp_Code, Other_Names) VALUES (7, 'ANN')"));
        write(QStringLiteral("ClassDivision"),
              QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid) VALUES "
                             "(1, 1, 'a '), (1, 2, 'bB'), (1, 3, 'c'), (1, 4, 'c'), (1, 5, 'C  ')"));
        write(QStringLiteral("ClassTeacher"),
              QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) VALUES "
                             "(1, 1, 'A', '007'), (1, 2, 'c ', ' 9'), (1, 3, 'A', '  '), (1, 4, 'A', '009')"));
        upgrade();
        QCOMPARE(stored(QStringLiteral("SELECT divisionid FROM ClassDivision ORDER BY classid")),
                 (QStringList{"A", "Bb", "c", "c", "c"}));
        QCOMPARE(stored(QStringLiteral("SELECT cdivisionId || '/' || tempID FROM ClassTeacher ORDER BY nClassId")),
                 (QStringList{"A/7", "c/9", "A/", "A/9"}));
        QCOMPARE(listed(), (QStringList{"classdivision.divisionid c: 3", "classteacher.cdivisionid c: 1",
                                        "classteacher.tempid 9: 2"}));
        // Once written, a second upgrade finds nothing to write.
        QCOMPARE(db::runInTransaction(conn(), [] { return db::spellStoredKeysAsEntries(conn()); }), 0);
    }

    // A list an earlier release let hold two entries that differ only in
    // trailing blanks: a row spelled as one of them names that one and keeps
    // its key, never rewritten to the other; a row of another form is
    // written as the entry without the blanks.
    void aRowSpelledAsOneEntryKeepsItBesideAnotherInBlanks()
    {
        write(QStringLiteral("Division"), QStringLiteral("INSERT INTO Division (divname) VALUES ('B'), ('B ')"));
        write(QStringLiteral("ClassDivision"),
              QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid) VALUES (1, 1, 'B '), "
                             "(1, 2, 'B'), (1, 3, 'b  ')"));
        upgrade();
        QCOMPARE(stored(QStringLiteral("SELECT divisionid || '|' FROM ClassDivision ORDER BY classid")),
                 (QStringList{"B |", "B|", "B|"}));
        QCOMPARE(listed(), QStringList());
    }

    // A gone entry whose deletion was noted is named as the deletion noted
    // its key, whatever most rows spell.
    void aGoneKeyIsSpelledAsItsDeletionNotedIt()
    {
        write(QStringLiteral("DeletedCodes"),
              QStringLiteral("INSERT INTO DeletedCodes (sCodeTable, sCodeKey) VALUES ('division', 'Xy')"));
        write(QStringLiteral("ClassDivision"),
              QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid) VALUES (1, 1, 'xy'), (1, 2, 'xy')"));
        upgrade();
        QCOMPARE(stored(QStringLiteral("SELECT DISTINCT divisionid FROM ClassDivision")), QStringList{"Xy"});
    }

    // Two rows a unique key tells apart only by the spelling of their
    // division: the one not spelled as the entry keeps its key, and the list
    // shows it, to be mended.
    void aRowThatWouldRepeatAnotherKeepsItsKey()
    {
        write(QStringLiteral("Division"), QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
        write(QStringLiteral("ClassDivision"),
              QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid) VALUES (1, 1, 'A'), (1, 1, 'a'), "
                             "(1, 2, 'a')"));
        upgrade();
        QCOMPARE(stored(QStringLiteral("SELECT divisionid FROM ClassDivision ORDER BY classid, divisionid")),
                 (QStringList{"A", "a", "A"}));
        QCOMPARE(listed(), QStringList{"classdivision.divisionid a: 1"});
    }

    // A loan naming a gone copy in two spellings, through the reference the
    // schema declares: written one way, and the reference still refuses a
    // new loan of a copy that does not exist.
    void aDeclaredReferenceIsKeptWhileAGoneKeyIsWritten()
    {
        write(QStringLiteral("IssueBook"),
              QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, naceno, cstatus, dissuedate) VALUES "
                             "(1, '1001', 'rln7 ', 'R', ?), (2, '1002', 'rln7', 'R', ?), (3, '1003', 'RLN7', 'I', ?)"),
              {QDate(2026, 1, 5), QDate(2026, 1, 6), QDate(2026, 1, 7)});
        upgrade();
        QCOMPARE(stored(QStringLiteral("SELECT DISTINCT naceno FROM IssueBook")), QStringList{"rln7"});
        QCOMPARE(listed(), QStringList{"issuebook.naceno rln7: 3"});
        bool declared = false;
        for (const db::DeclaredReference& reference : db::declaredReferences(conn()))
            declared = declared
                    || (reference.table.compare(QLatin1String("IssueBook"), Qt::CaseInsensitive) == 0
                        && reference.column.compare(QLatin1String("naceno"), Qt::CaseInsensitive) == 0);
        QVERIFY(declared);
    }

    // A key longer than any the list's columns keep, stored before texts
    // were held to their columns' lengths, is listed whole, at the upgrade
    // and at every scan after it.
    void aLongKeyIsListedWhole()
    {
        if (conn().driver() != db::Driver::SQLite)
            QSKIP("The server holds every text to its column's length.");
        const QString copy = QStringLiteral("LN") + QString(148, QLatin1Char('7'));
        write(QStringLiteral("IssueBook"),
              QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, naceno, cstatus, dissuedate) VALUES (1, '1001', ?, 'R', ?)"),
              {copy, QDate(2026, 1, 5)});
        upgrade();
        QCOMPARE(listed(), QStringList{QStringLiteral("issuebook.naceno %1: 1").arg(copy)});
        QCOMPARE(db::scanOrphanRows(conn(), db::OrphanScan::Again), 1);
        QCOMPARE(listed(), QStringList{QStringLiteral("issuebook.naceno %1: 1").arg(copy)});
    }
};

} // namespace tst_spelled_keys

SCHOOL_TEST_MAIN(tst_spelled_keys::SpelledKeysTest)
#include "tst_spelled_keys.moc"
