#include "platform/db/orphan_rows.h"

#include "platform/db/bound_query.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/declared_references.h"
#include "platform/db/listed_keys_written.h"
#include "platform/db/orphan_keys.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/spelled_keys.h"
#include "platform/db/sql_dialect.h"
#include "platform/db/stored_keys.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace db {

namespace {

// Taken by whatever rewrites the list or its told marks.
const QString kListLock = QStringLiteral("SchemaOrphans");

} // namespace

QVector<ScannedReference> scannedReferences(Database& database)
{
    QVector<ScannedReference> scanned;
    QSet<QString> seen;
    for (const QVector<CodeReference>& list : {codeReferences(), schemaReferences()})
        for (const CodeReference& reference : list) {
            const std::optional<CodeTable> table = registeredCodeTable(reference.codeTable);
            if (!table || seen.contains(referenceKeyOf(reference.table, reference.column)))
                continue;
            seen.insert(referenceKeyOf(reference.table, reference.column));
            scanned.push_back({reference.table, reference.column, table->table, table->keyColumn,
                               reference.kindColumn, reference.kind, table->noCode});
        }
    for (const DeclaredReference& reference : declaredReferences(database)) {
        if (seen.contains(referenceKeyOf(reference.table, reference.column)))
            continue;
        seen.insert(referenceKeyOf(reference.table, reference.column));
        const std::optional<CodeTable> table = registeredCodeTable(reference.parentTable);
        scanned.push_back({reference.table, reference.column, reference.parentTable, reference.parentKey, QString(),
                           QVariant(), table ? table->noCode : QVariant()});
    }
    return scanned;
}

namespace {

// Lists the rows of every reference naming a missing key, a few statements
// for all of them (a round trip each on a server).
void listOrphans(Database& database, const QVector<ScannedReference>& references)
{
    // SQLite joins at most 500 SELECTs into one.
    constexpr qsizetype kSelectsAStatement = 100;
    for (qsizetype first = 0; first < references.size(); first += kSelectsAStatement) {
        QStringList selects;
        QVariantList params;
        for (qsizetype at = first; at < std::min(references.size(), first + kSelectsAStatement); ++at) {
            const BoundQuery orphans = scanStatementOf(database, references.at(at));
            selects << orphans.sql;
            params += orphans.params;
        }
        database.exec(QStringLiteral("INSERT INTO SchemaOrphans (sTable, sColumn, sParentTable, sMissingKey, nRows, "
                                     "bTold, bPadded) %1")
                          .arg(selects.join(QStringLiteral(" UNION ALL "))),
                      params);
    }
}

// A group as a scan knows it again: "table.column=key", the key as read
// (stored_keys.h), since the upgrade that wrote a list may have spelled its
// keys anew since.
QString groupKey(const QString& table, const QString& column, const QString& missingKey)
{
    return referenceKeyOf(table, column) + QLatin1Char('=') + textKeyOf(missingKey);
}

// The SQL of groupKey over SchemaOrphans's columns.
QString groupKeyOfRow(const SqlDialect& dialect)
{
    return QStringLiteral("lower(sTable) || '.' || lower(sColumn) || '=' || %1").arg(textKeySql(dialect, QStringLiteral("sMissingKey")));
}

const QString kGroupColumns = QStringLiteral("sTable, sColumn, sParentTable, sMissingKey, nRows, bEarlier, bTold");

OrphanRows storedGroup(const QVariantList& row)
{
    OrphanRows group{row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                     row.value(3).toString(), row.value(4).toInt(), row.value(5).toInt() != 0};
    group.told = row.value(6).toInt() != 0;
    return group;
}

// The groups SchemaOrphans holds, with the rows each held when it was last
// counted.
QVector<OrphanRows> storedGroups(Database& database)
{
    QVector<OrphanRows> stored;
    const QueryRows rows = database.readAll(
        QStringLiteral("SELECT %1 FROM SchemaOrphans ORDER BY sTable, sColumn, sMissingKey").arg(kGroupColumns));
    for (const QVariantList& row : rows.rows)
        stored.push_back(storedGroup(row));
    return stored;
}

// The groups of the tables named (in any case).
QVector<OrphanRows> storedGroupsOfTables(Database& database, const QStringList& tables)
{
    QStringList lowered;
    for (const QString& table : tables)
        lowered << table.toLower();
    QVector<OrphanRows> stored;
    const QueryRows rows = database.readAll(QStringLiteral("SELECT %1 FROM SchemaOrphans WHERE lower(sTable) IN "
                                                           "(SELECT k.t FROM %2 k)")
                                                .arg(kGroupColumns, database.dialect().textList()),
                                            {textListValue(lowered)});
    for (const QVariantList& row : rows.rows)
        stored.push_back(storedGroup(row));
    return stored;
}

// The groups of the keys a write noted, each once.
QVector<OrphanRows> storedGroupsOfKeys(Database& database, const QVector<ListedKeyWritten>& written)
{
    QHash<QPair<QString, QString>, QStringList> keysOfReference;
    for (const ListedKeyWritten& key : written) {
        QStringList& keys = keysOfReference[{key.table, key.column}];
        if (!keys.contains(key.key))
            keys << key.key;
    }
    QVector<OrphanRows> stored;
    for (auto it = keysOfReference.cbegin(); it != keysOfReference.cend(); ++it) {
        const QueryRows rows =
            database.readAll(QStringLiteral("SELECT %1 FROM SchemaOrphans WHERE sTable = ? AND sColumn = ? AND "
                                            "sMissingKey IN (SELECT k.t FROM %2 k)")
                                 .arg(kGroupColumns, database.dialect().textList()),
                             {it.key().first, it.key().second, textListValue(it.value())});
        for (const QVariantList& row : rows.rows)
            stored.push_back(storedGroup(row));
    }
    return stored;
}

// Writes what the groups hold now: a group no row names any longer goes.
void writeCounts(Database& database, const QVector<OrphanRows>& groups, const QVector<int>& now)
{
    for (qsizetype at = 0; at < groups.size(); ++at) {
        const OrphanRows& group = groups.at(at);
        const QVariantList key{group.table, group.column, group.missingKey};
        if (now.at(at) == 0)
            database.exec(QStringLiteral("DELETE FROM SchemaOrphans WHERE sTable = ? AND sColumn = ? AND sMissingKey = ?"),
                          key);
        else if (now.at(at) != group.rows)
            database.exec(QStringLiteral("UPDATE SchemaOrphans SET nRows = ? WHERE sTable = ? AND sColumn = ? "
                                         "AND sMissingKey = ?"),
                          QVariantList{now.at(at)} + key);
    }
}

// The order the office is told the groups in: the rows that keep others from
// being mended first.
void sortByRank(QVector<OrphanRows>& groups)
{
    const auto rank = [](const OrphanRows& rows) {
        const std::optional<OrphanMend> mend = orphanMendOf(rows.table, rows.column);
        return mend ? mend->rank : 0;
    };
    std::stable_sort(groups.begin(), groups.end(),
                     [&](const OrphanRows& a, const OrphanRows& b) { return rank(a) < rank(b); });
}

} // namespace

namespace {

// Whether a declared type holds text, as SQLite gives a column its affinity
// (Qt reads SMALLINT or BIGINT as text) and as PostgreSQL names its types.
bool declaresText(const QString& type)
{
    const QString declared = type.toUpper();
    return !declared.contains(QLatin1String("INT"))
        && (declared.contains(QLatin1String("CHAR")) || declared.contains(QLatin1String("CLOB"))
            || declared.contains(QLatin1String("TEXT")));
}

// Notes the type of every column of the schema, in one statement.
void noteEveryColumnsType(Database& database)
{
    const QString sql =
        database.driver() == Driver::SQLite
            ? QStringLiteral("SELECT m.name, p.name, p.type FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                             "WHERE m.type IN ('table', 'view')")
            : QStringLiteral("SELECT c.relname, a.attname, format_type(a.atttypid, a.atttypmod) FROM pg_attribute a "
                             "JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                             "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'v', 'p') AND a.attnum > 0 "
                             "AND NOT a.attisdropped");
    for (const QVariantList& row : database.readAll(sql).rows)
        database.noteTextColumn(referenceKeyOf(row.value(0).toString(), row.value(1).toString()),
                                declaresText(row.value(2).toString()));
}

} // namespace

bool isTextColumn(Database& database, const QString& table, const QString& column)
{
    const QString key = referenceKeyOf(table, column);
    if (const std::optional<bool> known = database.knownTextColumn(key))
        return *known;
    noteEveryColumnsType(database);
    if (const std::optional<bool> known = database.knownTextColumn(key))
        return *known;
    throw DbError::other(QStringLiteral("The table %1 has no column %2.").arg(table, column));
}

QSet<QString> keysThatExisted(Database& database, const QString& table, const QString& column,
                              const QString& parentTable, const QStringList& keys)
{
    // Each key as rows naming it are read: without trailing blanks or case.
    QHash<QString, QString> asked;
    QStringList texts;
    for (const QString& key : keys) {
        texts << textKeyOf(key);
        asked.insert(texts.constLast(), key);
    }
    const QString list = database.dialect().textList();
    const QString codeKey = textKeySql(database.dialect(), QStringLiteral("sCodeKey"));
    const QString missingKey = textKeySql(database.dialect(), QStringLiteral("sMissingKey"));
    QSet<QString> existed;
    for (const QVariantList& row :
         database
             .readAll(QStringLiteral("SELECT %2 FROM DeletedCodes WHERE sCodeTable = ? AND %2 IN (SELECT t FROM %1 k) "
                                     "UNION SELECT %3 FROM SchemaOrphans WHERE lower(sTable) = ? AND lower(sColumn) = ? "
                                     "AND bEarlier <> 0 AND %3 IN (SELECT t FROM %1 k)")
                          .arg(list, codeKey, missingKey),
                      {parentTable.toLower(), textListValue(texts), table.toLower(), column.toLower(),
                       textListValue(texts)})
             .rows)
        if (const auto found = asked.constFind(row.value(0).toString()); found != asked.cend())
            existed.insert(found.value());
    return existed;
}

int scanOrphanRows(Database& database, OrphanScan scan)
{
    return runInTransaction(database, [&] {
        // Keys stored since the upgrade in another form than their entries
        // spell them (by another program, an import, a backup restored) are
        // written as the upgrade writes them, before the list is made, which
        // compares exactly. First, holding no lock of the list: a save
        // counting the list as it commits may hold rows this writes.
        if (scan == OrphanScan::Again)
            spellStoredKeysAsEntries(database);
        // Two workstations scanning at once would each empty the list and
        // write it again over the other's rows; the second waits instead.
        // Saves that note listed keys finish first and wait for the scan, so
        // that the counts it writes stand when it commits.
        holdTablesNotingListedKeys(database);
        lockName(database, kListLock);
        const QVector<ScannedReference> references = scannedReferences(database);
        // A group listed before is known again by its key as read: a list an
        // earlier release wrote kept keys as their rows held them, and the
        // upgrade may have written them anew since.
        QHash<QString, KeyReading> readings;
        for (const ScannedReference& reference : references)
            readings.insert(referenceKeyOf(reference.table, reference.column),
                            keyReadingOf(database, reference.table, reference.column, reference.parentTable,
                                         reference.parentKey));
        QStringList told;
        QStringList earlier;
        QStringList later;
        for (const QVariantList& row :
             database.readAll(QStringLiteral("SELECT sTable, sColumn, sMissingKey, bTold, bEarlier FROM SchemaOrphans"))
                 .rows) {
            const QString table = row.value(0).toString();
            const QString column = row.value(1).toString();
            const auto reading = readings.constFind(referenceKeyOf(table, column));
            const QString key = reading == readings.cend() ? row.value(2).toString()
                                                           : namedKeyText(*reading, row.value(2).toString());
            const QString group = groupKey(table, column, key);
            if (row.value(3).toInt() != 0)
                told << group;
            (row.value(4).toInt() != 0 ? earlier : later) << group;
        }
        database.exec(QStringLiteral("DELETE FROM SchemaOrphans"));
        listOrphans(database, references);
        // A group the office was told of stays told. One found at an upgrade
        // stays so, and one found by a later scan; a group found anew is
        // left by an earlier release only when found at an upgrade.
        const QString listed =
            QStringLiteral("%1 IN (SELECT k.t FROM %2 k)").arg(groupKeyOfRow(database.dialect()), database.dialect().textList());
        if (!told.isEmpty())
            database.exec(QStringLiteral("UPDATE SchemaOrphans SET bTold = 1 WHERE %1").arg(listed),
                          {textListValue(told)});
        if (scan == OrphanScan::Again)
            database.exec(QStringLiteral("UPDATE SchemaOrphans SET bEarlier = 0 WHERE NOT (%1)").arg(listed),
                          {textListValue(earlier)});
        else if (!later.isEmpty())
            database.exec(QStringLiteral("UPDATE SchemaOrphans SET bEarlier = 0 WHERE %1").arg(listed),
                          {textListValue(later)});
        // From now on a save notes the listed keys it writes, and counts
        // their groups alone. A table given its triggers just now may have
        // been written while the list was counted: its groups are counted
        // again, the table held. Every group is counted as of now, so nothing
        // noted before is left to count.
        const QStringList madeAnew = keepListedKeyTriggers(database, references);
        if (!madeAnew.isEmpty() && database.driver() == Driver::PostgreSQL) {
            const QVector<OrphanRows> groups = storedGroupsOfTables(database, madeAnew);
            writeCounts(database, groups, rowsNamingNow(database, groups));
        }
        forgetListedKeysWritten(database);
        // The keys found at an upgrade name entries an earlier release
        // deleted: noted, they are told as gone wherever they turn up later.
        if (scan == OrphanScan::AtUpgrade)
            database.exec(QStringLiteral(
                "INSERT INTO EarlierGoneCodes (sCodeTable, sCodeKey) SELECT DISTINCT lower(o.sParentTable), "
                "o.sMissingKey FROM SchemaOrphans o WHERE o.bEarlier = 1 AND o.sParentTable IS NOT NULL "
                "AND o.sParentTable <> '' AND NOT EXISTS (SELECT 1 FROM EarlierGoneCodes e "
                "WHERE e.sCodeTable = lower(o.sParentTable) AND e.sCodeKey = o.sMissingKey)"));
        return database.scalar(QStringLiteral("SELECT COALESCE(SUM(nRows), 0) FROM SchemaOrphans")).toInt();
    });
}

QVector<OrphanRows> listedOrphanRows(Database& database)
{
    QVector<OrphanRows> stored = storedGroups(database);
    if (stored.isEmpty())
        return stored;
    const QVector<int> now = rowsNamingNow(database, stored);
    QVector<OrphanRows> listed;
    for (qsizetype at = 0; at < stored.size(); ++at)
        if (now.at(at) > 0) {
            listed.push_back(stored.at(at));
            listed.back().rows = now.at(at);
        }
    sortByRank(listed);
    return listed;
}

int orphanRowCount(Database& database, const QVector<OrphanRows>& groups)
{
    return distinctRowsOf(database, groups);
}

void relistOrphanRows(Database& database)
{
    lockName(database, kListLock);
    const QVector<OrphanRows> stored = storedGroups(database);
    writeCounts(database, stored, rowsNamingNow(database, stored));
}

namespace {

// The tables whose rows name a list through a reference looked through (in
// lower case), kept for the connection while the schema and the registered
// references stand.
QSet<QString> namingTables(Database& database)
{
    const QString fact = QStringLiteral("namingTables %1").arg(codeReferences().size());
    if (const std::any* known = database.knownSchemaFact(fact))
        return std::any_cast<QSet<QString>>(*known);
    QSet<QString> tables;
    for (const ScannedReference& reference : scannedReferences(database))
        tables.insert(reference.table.toLower());
    database.noteSchemaFact(fact, tables);
    return tables;
}

} // namespace

void relistOrphanGroups(Database& database, const OrphanRows& changed)
{
    const QVector<ListedKeyWritten> written = takeListedKeysWritten(database);
    lockName(database, kListLock);
    // The changed group, and those whose keys the change took from rows or
    // gave them: the lines taken out with the group's, or written by its
    // kind's check, may have been other groups' rows.
    QVector<OrphanRows> groups;
    for (const OrphanRows& group : storedGroupsOfKeys(database, written))
        if (referenceKeyOf(group.table, group.column) != referenceKeyOf(changed.table, changed.column)
            || group.missingKey != changed.missingKey)
            groups.push_back(group);
    if (const std::optional<QVariantList> row = database.firstRow(
            QStringLiteral("SELECT %1 FROM SchemaOrphans WHERE sTable = ? AND sColumn = ? AND sMissingKey = ?")
                .arg(kGroupColumns),
            {changed.table, changed.column, changed.missingKey}))
        groups.push_back(storedGroup(*row));
    writeCounts(database, groups, rowsNamingNow(database, groups));
    database.noteListCounted();
}

void relistGroupsOfTablesWritten(Database& database)
{
    const QStringList written = database.tablesAnnouncedSinceListCounted();
    if (written.isEmpty())
        return;
    const QSet<QString> naming = namingTables(database);
    if (std::none_of(written.cbegin(), written.cend(),
                     [&](const QString& table) { return naming.contains(table.toLower()); }))
        return;
    // Only the groups whose keys the work wrote, before and after, and the
    // list's lock only where there is one: a save of rows naming standing
    // entries costs the same however many groups the list holds, and waits
    // for nobody.
    if (!database.listedKeysMayWait()) {
        database.noteListCounted();
        return;
    }
    const QVector<ListedKeyWritten> keys = takeListedKeysWritten(database);
    if (!keys.isEmpty()) {
        lockName(database, kListLock);
        const QVector<OrphanRows> groups = storedGroupsOfKeys(database, keys);
        writeCounts(database, groups, rowsNamingNow(database, groups));
    }
    database.noteListCounted();
}

int untoldOrphanRows(Database& database)
{
    // Nothing to count where every group has been told already.
    if (!database.scalar(QStringLiteral("SELECT 1 FROM SchemaOrphans WHERE bTold = 0 LIMIT 1")).isValid())
        return 0;
    QVector<OrphanRows> untold;
    for (const OrphanRows& group : listedOrphanRows(database))
        if (!group.told)
            untold.push_back(group);
    return distinctRowsOf(database, untold);
}

void markOrphanRowsTold(Database& database)
{
    runInTransaction(database,
                     [&] { database.exec(QStringLiteral("UPDATE SchemaOrphans SET bTold = 1 WHERE bTold = 0")); });
}

int takeUntoldOrphanRows(Database& database)
{
    return runInTransaction(database, [&] {
        lockName(database, kListLock);
        const int untold = untoldOrphanRows(database);
        if (untold > 0)
            markOrphanRowsTold(database);
        return untold;
    });
}

} // namespace db
