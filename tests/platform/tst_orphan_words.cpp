#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/orphan_words.h"
#include "program_code_references.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/dangling_rows.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_orphan_words {

namespace {

db::Database& conn()
{
    return modMain::gcnMain();
}

// The listed group of the table in words, or a note that there is none.
std::pair<QString, QString> groupOf(const QString& table)
{
    for (const db::OrphanRowsInWords& group : db::listedOrphanRowsInWords(conn()))
        if (group.listed.table.compare(table, Qt::CaseInsensitive) == 0)
            return {group.words, group.mending};
    return {QStringLiteral("(%1 not listed)").arg(table), QString()};
}

} // namespace

class OrphanWordsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::dangling::registerWords(); }

    void init()
    {
        testsupport::resetDatabase();
        testsupport::dangling::makeRows(conn());
    }

    // Each group of listed rows told in the rows' own words (their words, or
    // what the reference calls them, or the table and column), the list's
    // words, the missing key and the count; and how that kind is mended.
    // Groups that a schema file listed without their list read the same.
    void groupInWords_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("listedWithoutItsList");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("mending");
        const QString general = QStringLiteral("Mend them in the window where they are entered: give them a kind that "
                                               "exists, or take them out.");
        const QString things = QStringLiteral("things of ALPHA name the kind 9, which no longer exists: 1 row");
        const QString thingsMended =
            QStringLiteral("Mend them in Setup, Things: give them a kind that exists, or take them out.");
        const QString loose = QStringLiteral("t_loose rows (nplace) name the t_places row 7, which no longer exists: 2 rows");
        const QString looseMended = QStringLiteral("Mend them in the window where they are entered: give them a t_places "
                                                   "row that exists, or take them out.");
        QTest::newRow("a registered reference with words, 1 row") << "t_things" << false << things << thingsMended;
        QTest::newRow("a registered reference without words, 3 rows")
            << "t_others" << false << "other things name the kind 9, which no longer exists: 3 rows" << general;
        QTest::newRow("a reference the schema keeps, with words")
            << "t_held" << false << "held things: BETA, GAMMA name the kind 8, which no longer exists: 2 rows"
            << "Mend them in Setup, Held Things: give them a kind that exists, or take them out.";
        QTest::newRow("a reference the schema alone declares") << "t_loose" << false << loose << looseMended;
        QTest::newRow("a text code kept with its trailing blank")
            << "t_coded" << false << "coded rows of DELTA name the code ZZ, which no longer exists: 1 row"
            << "Mend them in Setup, Codes: give them a code that exists, or take them out.";
        QTest::newRow("listed without its list, registered") << "t_things" << true << things << thingsMended;
        QTest::newRow("listed without its list, declared") << "t_loose" << true << loose << looseMended;
    }
    void groupInWords()
    {
        QFETCH(QString, table);
        QFETCH(bool, listedWithoutItsList);
        QFETCH(QString, words);
        QFETCH(QString, mending);
        upgradeRowsOfEarlierReleases(conn());
        if (listedWithoutItsList)
            conn().exec(QStringLiteral("UPDATE SchemaOrphans SET sParentTable = NULL"));
        const auto [told, mended] = groupOf(table);
        QCOMPARE(told, words);
        QCOMPARE(mended, mending);
    }

    void rowCounts_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("words");
        QTest::newRow("one") << 1 << "1 row";
        QTest::newRow("several") << 3 << "3 rows";
    }
    void rowCounts()
    {
        QFETCH(int, rows);
        QFETCH(QString, words);
        QCOMPARE(db::rowCountInWords(rows), words);
    }

    // Trailing blanks do not count, on either side, as the school's first
    // server compared texts: the upgrade writes a row naming "ZZ " and one
    // naming "ZZ" one way, one group mended together; a row naming "BB"
    // where the list holds "BB ", or "AA " where it holds "AA", as the entry
    // that exists. Registered last: the tests above read the words of a kind
    // with no mend.
    void trailingBlanksDoNotCount()
    {
        conn().exec(QStringLiteral("INSERT INTO t_codes (scode, sname) VALUES ('BB ', 'PADDED')"));
        conn().exec(QStringLiteral("INSERT INTO t_coded (nid, scode, sname) VALUES (3, 'ZZ', 'EPSILON'), "
                                   "(4, 'BB', 'ZETA'), (5, 'AA ', 'ETA')"));
        db::registerOrphanMend("t_coded", "scode", db::givenOrDeleted());
        upgradeRowsOfEarlierReleases(conn());
        const auto coded = [] {
            QStringList groups;
            for (const db::OrphanRows& group : db::listedOrphanRows(conn()))
                if (group.table == QLatin1String("t_coded"))
                    groups << QStringLiteral("%1: %2").arg(group.missingKey).arg(group.rows);
            return groups;
        };
        QCOMPARE(coded(), QStringList{QStringLiteral("ZZ: 2")});
        QCOMPARE(groupOf(QStringLiteral("t_coded")).first,
                 QStringLiteral("coded rows of DELTA, EPSILON name the code ZZ, which no longer exists: 2 rows"));
        for (const db::OrphanRows& group : db::listedOrphanRows(conn()))
            if (group.table == QLatin1String("t_coded"))
                QCOMPARE(db::giveOrphanRows(conn(), group, QStringLiteral("AA")), 2);
        QCOMPARE(coded(), QStringList());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM t_coded WHERE scode = 'AA'")), 4);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM t_coded WHERE scode = 'BB '")), 1);
        db::scanOrphanRows(conn(), db::OrphanScan::Again);
        QCOMPARE(coded(), QStringList());
    }

    // A page of the list is told in words with a statement for the groups of
    // each reference, whatever their number: a page of twelve groups costs
    // what a page of two does.
    void aPageIsToldWithAStatementAReference()
    {
        const auto tellingThings = [](int groups) {
            conn().exec(QStringLiteral("DELETE FROM t_things"));
            for (int kind = 20; kind < 20 + groups; ++kind)
                conn().exec(QStringLiteral("INSERT INTO t_things (nid, nkind, sname) VALUES (?, ?, ?)"),
                            {kind, kind, QStringLiteral("THING %1").arg(kind)});
            db::scanOrphanRows(conn(), db::OrphanScan::Again);
            QVector<db::OrphanRows> things;
            for (const db::OrphanRows& group : db::listedOrphanRows(conn()))
                if (group.table == QLatin1String("t_things"))
                    things << group;
            const int before = conn().statementsRun();
            const QVector<db::OrphanRowsInWords> told = db::orphanRowsInWords(conn(), things);
            const int sent = conn().statementsRun() - before;
            QStringList words;
            for (const db::OrphanRowsInWords& group : told)
                words << group.rows;
            return std::pair{sent, words};
        };
        // The connection's first page also reads once which columns a unique
        // key holds: the pages compared come after it.
        tellingThings(1);
        const auto [two, twoTold] = tellingThings(2);
        const auto [twelve, twelveTold] = tellingThings(12);
        QCOMPARE(twoTold, (QStringList{QStringLiteral("things of THING 20"), QStringLiteral("things of THING 21")}));
        QCOMPARE(twelveTold.size(), 12);
        QCOMPARE(twelveTold.constLast(), QStringLiteral("things of THING 31"));
        QCOMPARE(twelve, two);
    }

    // Two workstations scanning at once each end with the whole list, and
    // of two asking at once for the rows not told yet, one is given them.
    void twoWorkstationsAtOnce()
    {
        testsupport::resetSharedDatabase();
        testsupport::dangling::makeRows(conn());
        for (int round = 0; round < 5; ++round) {
            QStringList outcomes =
                testsupport::runAtOnce(2, [](int) { db::scanOrphanRows(modMain::gcnMain()); });
            QCOMPARE(outcomes, QStringList(2));
            QCOMPARE(db::listedOrphanRows(conn()).size(), 5);
            QCOMPARE(db::untoldOrphanRows(conn()), 9);

            QList<int> given(2);
            outcomes = testsupport::runAtOnce(
                2, [&given](int place) { given[place] = db::takeUntoldOrphanRows(modMain::gcnMain()); });
            QCOMPARE(outcomes, QStringList(2));
            QCOMPARE(given[0] + given[1], 9);
            QCOMPARE(db::untoldOrphanRows(conn()), 0);
            conn().exec(QStringLiteral("UPDATE SchemaOrphans SET bTold = 0"));
        }
    }
};

} // namespace tst_orphan_words

SCHOOL_TEST_MAIN(tst_orphan_words::OrphanWordsTest)
#include "tst_orphan_words.moc"
