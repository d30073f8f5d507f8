// Deleting a row that others may name looks for the rows naming it: the
// database itself for a reference the schema declares (PostgreSQL's foreign
// key, SQLite's declared key or its parent-delete trigger), the program for a
// registered reference (db::refuseCodeInUse). Each look-up is served by an
// index that begins with the naming column, so that deleting a subject, a
// division or a term costs an index probe and not a scan of every mark sheet
// and report card of the school.
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/declared_references.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"
#include "support/query_plans.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <QtTest>
#include <algorithm>
#include <functional>

namespace tst_reference_indexes {

namespace {

db::Database& here()
{
    return modMain::gcnMain();
}

QString indexKey(const QString& table, const QString& column)
{
    return (table + QLatin1Char('.') + column).toLower();
}

// "table.column" of every column that begins a whole index (not a partial one
// nor one of an expression) or the table's primary key.
QSet<QString> indexedFirstColumns()
{
    QSet<QString> columns;
    const QString sql =
        testsupport::onPostgres()
            ? QStringLiteral("SELECT t.relname, a.attname FROM pg_index i JOIN pg_class t ON t.oid = i.indrelid "
                             "JOIN pg_namespace n ON n.oid = t.relnamespace "
                             "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = i.indkey[0] "
                             "WHERE n.nspname = current_schema() AND i.indpred IS NULL AND i.indisvalid")
            // A table's INTEGER PRIMARY KEY is its rowid, found without an index of its own.
            : QStringLiteral("SELECT m.name, ii.name FROM sqlite_master m JOIN pragma_index_list(m.name) il "
                             "JOIN pragma_index_info(il.name) ii WHERE m.type = 'table' AND il.partial = 0 "
                             "AND ii.seqno = 0 AND ii.name IS NOT NULL "
                             "UNION SELECT m.name, p.name FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                             "WHERE m.type = 'table' AND p.pk = 1");
    for (const QVariantList& row : here().readAll(sql).rows)
        columns << indexKey(row.value(0).toString(), row.value(1).toString());
    return columns;
}

// Every column looked up when the row it names is deleted, with what it names.
QMap<QString, QString> lookedUpColumns()
{
    QMap<QString, QString> columns;
    for (const db::DeclaredReference& reference : db::declaredReferences(here()))
        columns.insert(indexKey(reference.table, reference.column),
                       QStringLiteral("references %1 (%2)").arg(reference.parentTable, reference.parentKey));
    for (const db::CodeReference& reference : db::codeReferences())
        if (!columns.contains(indexKey(reference.table, reference.column)))
            columns.insert(indexKey(reference.table, reference.column),
                           QStringLiteral("registered as naming %1").arg(reference.codeTable));
    return columns;
}

// The registered references, by the list of codes they name.
QMap<QString, QVector<db::CodeReference>> referencesByList()
{
    QMap<QString, QVector<db::CodeReference>> lists;
    for (const db::CodeReference& reference : db::codeReferences())
        lists[reference.codeTable.toLower()] << reference;
    return lists;
}

// Whether the rows naming a deleted parent row are found through an index:
// on SQLite as its trigger or declared key looks (the naming column against
// the parent's column), on PostgreSQL as its trigger does (against a value of
// the parent's type), told to read no table through.
bool keyLookUpReadsAnIndex(const db::DeclaredReference& reference)
{
    if (!testsupport::onPostgres()) {
        const QString lookUp = QStringLiteral("EXPLAIN QUERY PLAN SELECT 1 FROM %1 p WHERE EXISTS "
                                              "(SELECT 1 FROM %2 c WHERE c.%3 = p.%4)")
                                   .arg(reference.parentTable, reference.table, reference.column, reference.parentKey);
        for (const QVariantList& row : here().readAll(lookUp).rows)
            if (row.value(3).toString().startsWith(QLatin1String("SEARCH c USING")))
                return true;
        return false;
    }
    const QString keyType = here()
                                .scalar(QStringLiteral("SELECT format_type(a.atttypid, a.atttypmod) FROM pg_attribute a "
                                                       "JOIN pg_class t ON t.oid = a.attrelid "
                                                       "JOIN pg_namespace n ON n.oid = t.relnamespace "
                                                       "WHERE n.nspname = current_schema() AND t.relname = lower(?) "
                                                       "AND a.attname = lower(?)"),
                                        {reference.parentTable, reference.parentKey})
                                .toString();
    here().exec(QStringLiteral("PREPARE naming_rows (%1) AS SELECT 1 FROM %2 WHERE %3 = $1")
                    .arg(keyType, reference.table, reference.column));
    here().exec(QStringLiteral("SET enable_seqscan = off"));
    bool indexed = false;
    for (const QVariantList& row : here().readAll(QStringLiteral("EXPLAIN EXECUTE naming_rows ('0')")).rows) {
        const QString step = row.value(0).toString().toLower();
        indexed = indexed || (step.contains(QLatin1String("index cond:")) && step.contains(reference.column.toLower()));
    }
    here().exec(QStringLiteral("RESET enable_seqscan"));
    here().exec(QStringLiteral("DEALLOCATE naming_rows"));
    return indexed;
}

// The statements the work sends inside a transaction of its own.
int statementsOf(const std::function<void()>& work)
{
    int sent = 0;
    db::runInTransaction(here(), [&] {
        const int before = here().statementsRun();
        work();
        sent = here().statementsRun() - before;
    });
    return sent;
}

} // namespace

class ReferenceIndexesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::resetDatabase(); }

    void everyNamingColumnBeginsAnIndex()
    {
        const QSet<QString> indexed = indexedFirstColumns();
        const QMap<QString, QString> lookedUp = lookedUpColumns();
        QVERIFY2(lookedUp.size() > 100, "the schema's references were not found");
        QStringList missing;
        for (auto column = lookedUp.cbegin(); column != lookedUp.cend(); ++column)
            if (!indexed.contains(column.key()))
                missing << QStringLiteral("%1 (%2)").arg(column.key(), column.value());
        // Each on a line of its own: a failure's message is cut short.
        for (const QString& column : missing)
            qInfo("no index begins with %s", qPrintable(column));
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 naming columns begin no index, the first: %2")
                                                   .arg(missing.size())
                                                   .arg(missing.value(0))));
    }

    // A deletion of a named row is refused by the reference at once: looking
    // first for another row of the same key, which no key column allows,
    // doubled the server's work at every reference of every deletion.
    void declaredReferencesRefuseDeletionAtOnce()
    {
        if (!testsupport::onPostgres())
            QSKIP("SQLite's checks look for the naming rows once.");
        QVERIFY(db::declaredReferences(here()).size() > 100);
        const QStringList lookingFurther = testsupport::referencesNotRefusingAtOnce();
        QVERIFY2(lookingFurther.isEmpty(), qPrintable(lookingFurther.join(QStringLiteral(", "))));
    }

    // The database's own look-up for the rows naming a row being deleted
    // compares the naming column with the deleted key, a value of the
    // parent's column: a column of another kind (text against a number)
    // would read every row whatever its index.
    void declaredLookUpsReadTheIndexes()
    {
        QStringList readThrough;
        for (const db::DeclaredReference& reference : db::declaredReferences(here()))
            if (!keyLookUpReadsAnIndex(reference))
                readThrough << QStringLiteral("%1.%2").arg(reference.table, reference.column);
        for (const QString& column : readThrough)
            qInfo("read through: %s", qPrintable(column));
        QVERIFY2(readThrough.isEmpty(), qPrintable(QStringLiteral("%1 naming columns are read through, the first: %2")
                                                       .arg(readThrough.size())
                                                       .arg(readThrough.value(0))));
    }

    // A deletion looks up every registered reference to its code in one
    // statement, and a save every list it names in one: the round trips do not
    // grow with the references or the lists.
    void lookUpsAreOneStatementWhateverTheirNumber()
    {
        const QMap<QString, QVector<db::CodeReference>> lists = referencesByList();
        const auto fewest = std::min_element(lists.cbegin(), lists.cend(), [](const auto& a, const auto& b) {
            return a.size() < b.size();
        });
        const auto most = std::max_element(lists.cbegin(), lists.cend(), [](const auto& a, const auto& b) {
            return a.size() < b.size();
        });
        QVERIFY(most->size() > fewest->size());
        // The columns' types are read once for the connection, whichever look-up comes first.
        statementsOf([&] { db::refuseCodeInUse(here(), fewest->constFirst().codeTable, 999); });
        const int ofMost = statementsOf([&] { db::refuseCodeInUse(here(), most->constFirst().codeTable, 999); });
        QCOMPARE(ofMost, statementsOf([&] { db::refuseCodeInUse(here(), fewest->constFirst().codeTable, 999); }));

        db::runInTransaction(here(), [] {
            here().exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('QA')"));
            here().exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, nMainId) VALUES (9001, 'LOOKED UP', 0)"));
        });
        const QString notSaved = QStringLiteral("nothing is saved.");
        const auto namingBoth = [&] {
            db::refuseDeletedCodes(
                here(), {{QStringLiteral("Division"), {QStringLiteral("QA")}}, {QStringLiteral("Subjects"), {9001}}},
                notSaved);
        };
        // The kind of each list's keys is read the first time only.
        statementsOf(namingBoth);
        QCOMPARE(statementsOf(namingBoth),
                 statementsOf([&] {
                     db::refuseDeletedCodes(here(), {{QStringLiteral("Division"), {QStringLiteral("QA")}}}, notSaved);
                 }));
    }

    // A code's deletion asks whether any row names it through the registered
    // references in one statement, which reads each naming column's index
    // whatever the key: a column holding few keys (the attendance of one
    // class, one division and one term) is not read through for a key that
    // nothing names.
    void registeredLookUpsReadTheIndexes()
    {
        db::runInTransaction(here(), [] {
            here().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                       "INSERT INTO StudentAbsent (sadmnno, dateabsent, nyearid, flag, nTermID, nMon, "
                                       "fDay, nClassID, DivisionID) SELECT 'S' || i, ?, 1, 'P', 1, 9, 0, 1, 'A' FROM n"),
                        {QDate(2024, 9, 2)});
        });
        db::gatherStatistics(here(), {QStringLiteral("StudentAbsent")});
        const QMap<QString, QVector<db::CodeReference>> lists = referencesByList();
        for (auto list = lists.cbegin(); list != lists.cend(); ++list) {
            const QStringList plan = testsupport::planLines(db::codeUsersQuery(here(), list.value(), QStringLiteral("999")));
            for (const db::CodeReference& reference : list.value()) {
                const QString table = reference.table.toLower();
                for (const QString& line : plan) {
                    const QString step = line.trimmed().toLower();
                    const bool scans = testsupport::onPostgres()
                                         ? step.contains(QStringLiteral("seq scan on %1 ").arg(table))
                                         : step.startsWith(QStringLiteral("scan %1").arg(table))
                                               && (step.size() == table.size() + 5 || step.at(table.size() + 5) == QLatin1Char(' '));
                    QVERIFY2(!scans, qPrintable(QStringLiteral("%1.%2 (naming %3) is read through: %4")
                                                    .arg(reference.table, reference.column, reference.codeTable,
                                                         plan.join(QStringLiteral(" | ")))));
                }
            }
        }
    }
};

} // namespace tst_reference_indexes

SCHOOL_TEST_MAIN(tst_reference_indexes::ReferenceIndexesTest)
#include "tst_reference_indexes.moc"
