// The list of rows naming deleted entries at a school's size: the scan walks
// each naming table once and, for each row, searches the index of the list's
// key; a listed group is counted again through the naming column's index, on
// the key as read (a copy number without its case or trailing blanks, a
// staff code as the number it spells), so that a mend or a refill costs the
// rows of the groups, not the table. Each statement is read as PostgreSQL
// plans it by itself and as it plans it told to search wherever it can.
#include "platform/db/database.h"
#include "platform/db/orphan_keys.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/orphan_words.h"
#include "shell/mod_main.h"
#include "support/query_plans.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QtTest>

namespace tst_orphan_plans {

namespace {

db::Database& here()
{
    return modMain::gcnMain();
}

// The lines of the plan where one of the tables (by alias) is walked, in
// either way of planning.
QStringList walks(const QString& named, const QString& statement, const db::BoundQuery& query,
                  const QVector<std::pair<QString, QString>>& searched)
{
    QStringList walked;
    for (const bool searchesOnly : {false, true}) {
        const QStringList plan = testsupport::planLines(query, searchesOnly);
        for (const auto& [table, alias] : searched)
            if (const QString line = testsupport::lineWalking(plan, table, alias); !line.isEmpty())
                walked << QStringLiteral("%1: the %2 reads %3 through%4: %5")
                              .arg(named, statement, table,
                                   searchesOnly ? QStringLiteral(" told to search") : QString(), line);
    }
    return walked;
}

// A count of the rows of the table (alias r) meeting the condition.
db::BoundQuery counted(const QString& table, const db::BoundQuery& rows)
{
    return {QStringLiteral("SELECT count(*) FROM %1 r WHERE %2").arg(table, rows.sql), rows.params};
}

void reportWalks(const QStringList& walked)
{
    // Each on a line of its own: a failure's message is cut short.
    for (const QString& line : walked)
        qInfo("%s", qPrintable(line));
    QVERIFY2(walked.isEmpty(), qPrintable(QStringLiteral("%1 statements read a table through, the first: %2")
                                              .arg(walked.size())
                                              .arg(walked.value(0))));
}

} // namespace

class OrphanPlansTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::resetDatabase(); }

    // Every reference the list looks through, the program's and the
    // schema's, and every statement the list runs of it: the scan, the count
    // of listed keys, their rows (words, the row count), one group's rows (a
    // mend), whether its list holds the key again. A key kept with trailing
    // blanks or in another case is one of them, searched alike.
    void everyReferenceSearchesItsIndexes()
    {
        const QVector<db::ScannedReference> references = db::scannedReferences(here());
        QVERIFY2(references.size() > 100, "the references were not found");
        QStringList walked;
        for (const db::ScannedReference& reference : references) {
            const QString named = QStringLiteral("%1.%2").arg(reference.table, reference.column);
            const std::pair<QString, QString> rows{reference.table, QStringLiteral("r")};
            const std::pair<QString, QString> list{reference.parentTable, QStringLiteral("p")};
            walked << walks(named, QStringLiteral("scan"), db::scanStatementOf(here(), reference), {list});
            const bool text = db::isTextColumn(here(), reference.table, reference.column);
            const db::OrphanRows group{reference.table, reference.column, reference.parentTable,
                                       text ? QStringLiteral("gone  ") : QStringLiteral("32001"), 1};
            const QMap<QString, db::ListedReference> listed = db::groupsByReference(here(), {group});
            QCOMPARE(listed.size(), 1);
            const db::ListedReference& keys = listed.first();
            walked << walks(named, QStringLiteral("count"), db::countStatementOf(here(), keys), {rows, list});
            walked << walks(named, QStringLiteral("listed rows"),
                            counted(reference.table, db::rowsOfListedKeys(here(), keys)), {rows, list});
            walked << walks(named, QStringLiteral("group's rows"),
                            counted(reference.table, db::groupRowsOf(here(), keys.keys, group, QStringLiteral("r"))),
                            {rows});
            const db::BoundQuery held = db::keyHeldStatementOf(here(), keys.keys, group.missingKey);
            if (!held.sql.isEmpty())
                walked << walks(named, QStringLiteral("look for the entry made again"), held, {list});
        }
        reportWalks(walked);
    }

    // A table naming gone entries through two references counts each row
    // once, each part through its own column's index.
    void theRowsOfTwoReferencesAreCountedBySearching()
    {
        QMap<QString, QVector<db::OrphanRows>> groupsOfTable;
        for (const db::ScannedReference& reference : db::scannedReferences(here())) {
            const bool text = db::isTextColumn(here(), reference.table, reference.column);
            groupsOfTable[reference.table.toLower()]
                << db::OrphanRows{reference.table, reference.column, reference.parentTable,
                                  text ? QStringLiteral("gone  ") : QStringLiteral("32001"), 1};
        }
        QStringList walked;
        int tables = 0;
        for (const QVector<db::OrphanRows>& groups : std::as_const(groupsOfTable)) {
            if (groups.size() < 2)
                continue;
            const QMap<QString, db::ListedReference> listed = db::groupsByReference(here(), groups);
            const db::BoundQuery count = db::distinctRowsStatementOf(here(), listed.values().toVector());
            ++tables;
            walked << walks(groups.constFirst().table, QStringLiteral("count of distinct rows"), count,
                            {{groups.constFirst().table, QStringLiteral("r")}});
        }
        QVERIFY(tables > 20);
        reportWalks(walked);
    }

    // Which gone keys were entries once, from the record of deletions,
    // whatever the form the rows keep the key in.
    void theRecordOfDeletionsIsSearched()
    {
        const db::BoundQuery deletions = db::deletionNotesStatementOf(here(), {QStringLiteral("RLN8")});
        reportWalks(walks(QStringLiteral("DeletedCodes"), QStringLiteral("look-up"), deletions,
                          {{QStringLiteral("DeletedCodes"), QStringLiteral("d")},
                           {QStringLiteral("EarlierGoneCodes"), QStringLiteral("e")}}));
    }
};

} // namespace tst_orphan_plans

SCHOOL_TEST_MAIN(tst_orphan_plans::OrphanPlansTest)
#include "tst_orphan_plans.moc"
