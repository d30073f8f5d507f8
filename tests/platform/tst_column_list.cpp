// A record's columns listed once: its insert, update and reading are written
// from the list, values are read back by column name whatever order a query
// selects them in, and empty texts and amounts of nothing are stored as NULL;
// an update may write a column its own way or leave it alone.
#include "platform/db/column_list.h"
#include "platform/db/database.h"
#include "shell/mod_main.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace tst_column_list {

namespace {

struct Probe {
    QString name;
    int count = 0;
    platform::Money price;
    QString notes;
};

const db::ColumnList<Probe>& probeColumns()
{
    using Columns = db::ColumnList<Probe>;
    static const Columns list{Columns::field("sname", &Probe::name), Columns::field("ncount", &Probe::count),
                              Columns::field("nprice", &Probe::price), Columns::field("snotes", &Probe::notes)};
    return list;
}

db::Database& database()
{
    return modMain::gcnMain();
}

void insertProbe(int id, const Probe& probe)
{
    database().exec(QStringLiteral("INSERT INTO ColumnProbe (nid, %1) VALUES (?, %2)")
                        .arg(probeColumns().names(), probeColumns().placeholders()),
                    QVariantList{id} + probeColumns().values(probe));
}

// Read with the columns in the opposite order to the list's.
Probe readProbe(int id)
{
    QSqlQuery query = database().exec(
        QStringLiteral("SELECT snotes, nprice, ncount, sname FROM ColumnProbe WHERE nid = ?"), {id});
    Probe probe;
    if (query.next())
        probeColumns().read(probe, query);
    return probe;
}

} // namespace

class ColumnListTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        database().exec(QStringLiteral("DROP TABLE IF EXISTS ColumnProbe"));
        database().exec(QStringLiteral("CREATE TABLE ColumnProbe (nid INTEGER PRIMARY KEY, sname VARCHAR(20), "
                                       "ncount INTEGER, nprice NUMERIC(12,2), snotes VARCHAR(40))"));
    }
    void cleanup() { database().exec(QStringLiteral("DROP TABLE IF EXISTS ColumnProbe")); }

    void writtenAndReadByName()
    {
        insertProbe(1, {QStringLiteral("  Atlas "), 3, platform::Money::fromTextRounded(QStringLiteral("12.50")),
                        QStringLiteral("shelf 4")});
        Probe read = readProbe(1);
        QCOMPARE(read.name, QStringLiteral("Atlas"));
        QCOMPARE(read.count, 3);
        QCOMPARE(read.price.toString(), QStringLiteral("12.50"));
        QCOMPARE(read.notes, QStringLiteral("shelf 4"));

        read.count = 5;
        read.notes = QStringLiteral("  ");
        database().exec(QStringLiteral("UPDATE ColumnProbe SET %1 WHERE nid = ?").arg(probeColumns().assignments()),
                        probeColumns().values(read) + QVariantList{1});
        const Probe updated = readProbe(1);
        QCOMPARE(updated.count, 5);
        QCOMPARE(updated.name, QStringLiteral("Atlas"));
        QCOMPARE(updated.notes, QString());
    }

    void nothingIsStoredAsNull()
    {
        insertProbe(2, {QStringLiteral("Globe"), 0, platform::Money(), QString()});
        QCOMPARE(testsupport::count(
                     QStringLiteral("SELECT COUNT(*) FROM ColumnProbe WHERE nid = 2 AND nprice IS NULL AND snotes IS NULL")),
                 1);
        const Probe read = readProbe(2);
        QVERIFY(read.price == platform::Money());
        QCOMPARE(read.notes, QString());
    }

    // A column the update writes its own way, and one it leaves as the insert
    // wrote it; both read back by name from a joined query's record.
    void updateWritesItsOwnWay()
    {
        using Columns = db::ColumnList<Probe>;
        const Columns columns{
            Columns::converted("sname", &Probe::name, [](const QString& name) { return QVariant(name); })
                .updatedAs([](const Probe& probe) { return QVariant(probe.name.toUpper()); }),
            Columns::field("ncount", &Probe::count).writtenOnce()};
        database().exec(QStringLiteral("INSERT INTO ColumnProbe (nid, %1) VALUES (?, %2)")
                            .arg(columns.names(), columns.placeholders()),
                        QVariantList{1} + columns.values({QStringLiteral(" atlas"), 3, {}, {}}));
        database().exec(QStringLiteral("UPDATE ColumnProbe SET %1 WHERE nid = ?").arg(columns.assignments()),
                        columns.updatedValues({QStringLiteral(" globe"), 7, {}, {}}) + QVariantList{1});
        QSqlQuery query = database().exec(
            QStringLiteral("SELECT %1 FROM ColumnProbe p, ColumnProbe q WHERE p.nid = 1 AND q.nid = p.nid")
                .arg(columns.selected(QStringLiteral("p"))));
        QVERIFY(query.next());
        Probe read;
        columns.read(read, query.record());
        QCOMPARE(read.name, QStringLiteral(" GLOBE"));
        QCOMPARE(read.count, 3);
    }
};

} // namespace tst_column_list

SCHOOL_TEST_MAIN(tst_column_list::ColumnListTest)

#include "tst_column_list.moc"
