// A save counts again the groups of the list of rows naming deleted entries
// whose keys it took from rows or gave them, and no others: for every
// reference the scan looks through (every registered one and every one the
// schema declares, so that one added later joins this table), a row naming a
// gone entry deleted by a save leaves the stored list without its group,
// while a save of the row that keeps its key does not count the group again:
// its stored count stays as it was, even where it is out of date.
#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/transaction.h"
#include "support/orphan_kinds.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QSqlQuery>
#include <QtTest>

namespace tst_listed_key_notes {

namespace {

using namespace testsupport::orphankinds;

// What SchemaOrphans holds of the reference, as "key: rows".
QStringList storedGroupsOf(const db::ScannedReference& reference)
{
    QStringList groups;
    QSqlQuery rows = conn().exec(QStringLiteral("SELECT sMissingKey, nRows FROM SchemaOrphans WHERE lower(sTable) = ? "
                                                "AND lower(sColumn) = ? ORDER BY sMissingKey"),
                                 {reference.table.toLower(), reference.column.toLower()});
    while (rows.next())
        groups << QStringLiteral("%1: %2").arg(rows.value(0).toString(), rows.value(1).toString());
    return groups;
}

} // namespace

class ListedKeyNotesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    void aSaveCountsTheGroupItDeletedFrom_data()
    {
        testsupport::resetDatabase();
        QTest::addColumn<QString>("kind");
        for (const db::ScannedReference& reference : db::scannedReferences(conn()))
            QTest::newRow(qPrintable(kindName(reference))) << kindName(reference);
    }
    void aSaveCountsTheGroupItDeletedFrom()
    {
        QFETCH(QString, kind);
        const db::ScannedReference reference = scannedReference(kind);
        const QVariant gone = keyOf(reference, 1).first;
        plantRowsTheChecksName(reference);
        plantKindsRow(reference, gone);
        db::scanOrphanRows(conn());
        QCOMPARE(storedGroupsOf(reference), QStringList{QStringLiteral("%1: 1").arg(gone.toString())});

        QString where = QStringLiteral("%1 = ?").arg(reference.column);
        QVariantList params{gone};
        if (!reference.kindColumn.isEmpty()) {
            where += QStringLiteral(" AND %1 = ?").arg(reference.kindColumn);
            params << reference.kind;
        }
        const auto save = [&](const QString& statement, const QVariantList& values) {
            db::runInTransaction(conn(), [&] {
                conn().exec(statement, values);
                conn().announceChange(reference.table);
            });
        };
        // Stored out of date on purpose: a save of the table that writes no
        // listed key leaves the group as it found it.
        conn().exec(QStringLiteral("UPDATE SchemaOrphans SET nRows = 7 WHERE lower(sTable) = ? AND lower(sColumn) = ?"),
                    {reference.table.toLower(), reference.column.toLower()});
        save(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE 1 = 0").arg(reference.table, reference.column), {});
        QCOMPARE(storedGroupsOf(reference), QStringList{QStringLiteral("%1: 7").arg(gone.toString())});
        save(QStringLiteral("DELETE FROM %1 WHERE %2").arg(reference.table, where), params);
        QCOMPARE(storedGroupsOf(reference), QStringList());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ListedKeysWritten")), 0);
    }
};

} // namespace tst_listed_key_notes

SCHOOL_TEST_MAIN(tst_listed_key_notes::ListedKeyNotesTest)

#include "tst_listed_key_notes.moc"
