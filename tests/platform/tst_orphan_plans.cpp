// The list of rows naming deleted entries at a school's size: the scan walks
// each naming table once and, for each row, searches the index of the list's
// key; a listed group is counted again through the naming column's index, on
// the key as read (a copy number without its case or trailing blanks, a
// staff code as the number it spells), so that a mend or a refill costs the
// rows of the groups, not the table. Each statement is read as PostgreSQL
// plans it told to search wherever it can (which shows an index serves it),
// and those of the loans at a school's size as it plans them by itself.
#include "platform/db/database.h"
#include "platform/db/kept_repeats.h"
#include "platform/db/orphan_keys.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/orphan_words.h"
#include "shell/mod_main.h"
#include "support/earlier_release.h"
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
// each way of planning asked: told to search wherever it can, or as the
// planner chooses by itself.
QStringList walks(const QString& named, const QString& statement, const db::BoundQuery& query,
                  const QVector<std::pair<QString, QString>>& searched, std::initializer_list<bool> ways = {true})
{
    QStringList walked;
    for (const bool searchesOnly : ways) {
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

// 100,000 loans of 5,000 copies, a tenth of them keeping the copy number
// with trailing blanks and a tenth in lower case, then the statistics the
// planner reads.
void fillASchoolsLoans()
{
    db::Database& database = here();
    database.exec(QStringLiteral(
        "INSERT INTO Titles (ntitleid, stitle, ncopies) SELECT n, 'PLANNED TITLE ' || n, 10 "
        "FROM generate_series(1, 500) AS s(n)"));
    database.exec(QStringLiteral(
        "INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype) "
        "SELECT 'PL' || n, 1 + n % 500, 1, 'X' FROM generate_series(1, 5000) AS s(n)"));
    testsupport::writeAsEarlierRelease(QStringLiteral("IssueBook"), QStringLiteral(
        "INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus, dreturndate) "
        "SELECT n, 'A' || (n % 500), DATE '2025-01-01' + n % 300, DATE '2025-01-15' + n % 300, "
        "CASE n % 10 WHEN 0 THEN 'PL' || (1 + n % 5000) || '  ' WHEN 1 THEN 'pl' || (1 + n % 5000) "
        "ELSE 'PL' || (1 + n % 5000) END, 'R', DATE '2025-01-10' + n % 300 FROM generate_series(1, 100000) AS s(n)"));
    database.exec(QStringLiteral("ANALYZE Titles, BooksInfo, IssueBook"));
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

    // Rows kept in another form of a standing entry's key (kept_repeats.h):
    // which listed keys name an entry by the rule is looked up in the index
    // of the list's keys as read, and the rows stored once that a group
    // repeats are found through the group's column's index.
    void keptRepeatsAreSearched()
    {
        QStringList walked;
        int twinned = 0;
        for (const db::ScannedReference& reference : db::scannedReferences(here())) {
            if (!db::isTextColumn(here(), reference.table, reference.column))
                continue;
            const QString named = QStringLiteral("%1.%2").arg(reference.table, reference.column);
            const db::OrphanRows group{reference.table, reference.column, reference.parentTable,
                                       QStringLiteral("gone  "), 1};
            const db::ListedReference keys = db::groupsByReference(here(), {group}).first();
            walked << walks(named, QStringLiteral("look for the entry named in another form"),
                            db::repeatedEntriesStatementOf(here(), keys), {{reference.parentTable, QStringLiteral("p")}});
            const db::BoundQuery twins =
                db::twinsOf(here(), group, db::KeptRepeat{QStringLiteral("GONE"), QStringLiteral("GONE"), false});
            if (twins.sql.isEmpty())
                continue;
            ++twinned;
            walked << walks(named, QStringLiteral("rows stored once"), counted(reference.table, twins),
                            {{reference.table, QStringLiteral("r")}, {reference.table, QStringLiteral("g")}});
        }
        QVERIFY(twinned > 5);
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

    // PostgreSQL plans by what the tables hold. At a school's size (100,000
    // loans over 5,000 copies, the copy numbers in the forms earlier releases
    // kept them: trailing blanks, lower case), the planner by itself reads a
    // listed copy's loans through the loans' key index: to count them, to
    // find them for their words or a mend. The list of copies is small enough
    // that reading it whole into a hash is as good as searching it; and a
    // key naming a large share of its table (a division's days of
    // attendance) is rightly read through, which is why the loans stand for
    // the rest here.
    void atASchoolsSizeThePlannerSearchesALoanGroupsRows()
    {
        if (!testsupport::onPostgres())
            QSKIP("SQLite has no statistics to plan by: its plans are the ones read above");
        fillASchoolsLoans();
        QStringList walked;
        int references = 0;
        for (const db::ScannedReference& reference : db::scannedReferences(here())) {
            if (reference.table.compare(QLatin1String("IssueBook"), Qt::CaseInsensitive) != 0)
                continue;
            ++references;
            const QString named = QStringLiteral("%1.%2").arg(reference.table, reference.column);
            const std::pair<QString, QString> rows{reference.table, QStringLiteral("r")};
            const db::OrphanRows group{reference.table, reference.column, reference.parentTable,
                                       QStringLiteral("pl77  "), 1};
            const db::ListedReference keys = db::groupsByReference(here(), {group}).first();
            walked << walks(named, QStringLiteral("count"), db::countStatementOf(here(), keys), {rows}, {false});
            walked << walks(named, QStringLiteral("listed rows"),
                            counted(reference.table, db::rowsOfListedKeys(here(), keys)), {rows}, {false});
            walked << walks(named, QStringLiteral("group's rows"),
                            counted(reference.table, db::groupRowsOf(here(), keys.keys, group, QStringLiteral("r"))),
                            {rows}, {false});
        }
        QCOMPARE(references, 1);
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
