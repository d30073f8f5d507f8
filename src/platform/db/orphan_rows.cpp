#include "platform/db/orphan_rows.h"

#include "platform/db/bound_query.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/declared_references.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <QSqlField>
#include <QSqlRecord>

namespace db {

namespace {

// Taken by whatever rewrites the list or its told marks.
const QString kListLock = QStringLiteral("SchemaOrphans");

QString lowerKey(const QString& table, const QString& column)
{
    return table.toLower() + QLatin1Char('.') + column.toLower();
}

} // namespace

QVector<ScannedReference> scannedReferences(Database& database)
{
    QVector<ScannedReference> scanned;
    QSet<QString> seen;
    for (const QVector<CodeReference>& list : {codeReferences(), schemaReferences()})
        for (const CodeReference& reference : list) {
            const std::optional<CodeTable> table = registeredCodeTable(reference.codeTable);
            if (!table || seen.contains(lowerKey(reference.table, reference.column)))
                continue;
            seen.insert(lowerKey(reference.table, reference.column));
            scanned.push_back({reference.table, reference.column, table->table, table->keyColumn,
                               reference.kindColumn, reference.kind, table->noCode});
        }
    for (const DeclaredReference& reference : declaredReferences(database)) {
        if (seen.contains(lowerKey(reference.table, reference.column)))
            continue;
        seen.insert(lowerKey(reference.table, reference.column));
        const std::optional<CodeTable> table = registeredCodeTable(reference.parentTable);
        scanned.push_back({reference.table, reference.column, reference.parentTable, reference.parentKey, QString(),
                           QVariant(), table ? table->noCode : QVariant()});
    }
    return scanned;
}

namespace {

// The condition over alias r that passes over the keys meaning "none": a
// null, the list's own key for none, and what the program and its earlier
// releases store where a row names none of a list: 0 in a column of numbers,
// a blank text, or "0" where a text column names a list numbered by whole
// numbers (a staff code kept as text).
QString namingSomething(Database& database, const ScannedReference& reference, QVariantList& params)
{
    const bool childText = isTextColumn(database, reference.table, reference.column);
    const bool parentText = isTextColumn(database, reference.parentTable, reference.parentKey);
    const QString column = QStringLiteral("r.") + reference.column;
    QString where = QStringLiteral("%1 IS NOT NULL").arg(column);
    if (!childText) {
        where += QStringLiteral(" AND %1 <> 0").arg(column);
    } else {
        const QString named = QStringLiteral("rtrim(CAST(%1 AS VARCHAR(100)))").arg(column);
        where += QStringLiteral(" AND %1 <> ''").arg(named);
        if (!parentText)
            where += QStringLiteral(" AND %1 <> '0'").arg(named);
    }
    if (reference.noCode.isValid() && !reference.noCode.toString().trimmed().isEmpty()) {
        where += QStringLiteral(" AND rtrim(CAST(%1 AS VARCHAR(100))) <> ?").arg(column);
        params << reference.noCode.toString().trimmed();
    }
    return where;
}

// The rows of one reference naming a key its list does not hold: the
// condition over alias r, the expression giving the key a row names (as the
// list is keyed by it), and the condition's values.
struct MissingKeyRows {
    QString where;
    QString named;
    QVariantList params;
    // Whether keys compare as text.
    bool text = false;
};

MissingKeyRows missingKeyRowsOf(Database& database, const ScannedReference& reference)
{
    // Text keys compare as the school's first server compared them: trailing
    // blanks do not count. A text naming a number is compared as text.
    const bool text = isTextColumn(database, reference.table, reference.column)
                   || isTextColumn(database, reference.parentTable, reference.parentKey);
    const auto asKey = [text](const QString& column) {
        return text ? QStringLiteral("rtrim(CAST(%1 AS VARCHAR(100)))").arg(column) : column;
    };
    MissingKeyRows rows;
    rows.text = text;
    rows.named = asKey(QStringLiteral("r.") + reference.column);
    rows.where = namingSomething(database, reference, rows.params);
    if (!reference.kindColumn.isEmpty()) {
        rows.where += QStringLiteral(" AND r.%1 = ?").arg(reference.kindColumn);
        rows.params << reference.kind;
    }
    rows.where += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 p WHERE %2 = %3)")
                      .arg(reference.parentTable, asKey(QStringLiteral("p.") + reference.parentKey), rows.named);
    return rows;
}

// The rows of one reference naming a missing key, grouped by the key: a
// SELECT giving the columns SchemaOrphans lists, with its values.
BoundQuery orphansOf(Database& database, const ScannedReference& reference)
{
    const MissingKeyRows rows = missingKeyRowsOf(database, reference);
    return {QStringLiteral("SELECT CAST(? AS VARCHAR(60)), CAST(? AS VARCHAR(60)), CAST(? AS VARCHAR(60)), "
                           "CAST(%1 AS VARCHAR(100)), count(*), 0 FROM %2 r WHERE %3 GROUP BY %1")
                .arg(rows.named, reference.table, rows.where),
            QVariantList{reference.table, reference.column, reference.parentTable} + rows.params};
}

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
            const BoundQuery orphans = orphansOf(database, references.at(at));
            selects << orphans.sql;
            params += orphans.params;
        }
        database.exec(QStringLiteral("INSERT INTO SchemaOrphans (sTable, sColumn, sParentTable, sMissingKey, nRows, "
                                     "bTold) %1")
                          .arg(selects.join(QStringLiteral(" UNION ALL "))),
                      params);
    }
}

QString groupKey(const QString& table, const QString& column, const QString& missingKey)
{
    return lowerKey(table, column) + QLatin1Char('=') + missingKey;
}

// The groups SchemaOrphans holds, with the rows each held when it was last
// counted.
QVector<OrphanRows> storedGroups(Database& database)
{
    QVector<OrphanRows> stored;
    const QueryRows rows = database.readAll(QStringLiteral(
        "SELECT sTable, sColumn, sParentTable, sMissingKey, nRows, bEarlier, bTold FROM SchemaOrphans "
        "ORDER BY sTable, sColumn, sMissingKey"));
    for (const QVariantList& row : rows.rows) {
        OrphanRows group{row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                         row.value(3).toString(), row.value(4).toInt(), row.value(5).toInt() != 0};
        group.told = row.value(6).toInt() != 0;
        stored.push_back(group);
    }
    return stored;
}

// The key as a row holding it is compared: without its trailing blanks.
QString keyWithoutTrailingBlanks(QString key)
{
    while (!key.isEmpty() && key.back().isSpace())
        key.chop(1);
    return key;
}

// How many rows of each group name its key now, while its list still does
// not hold it: a group mended since it was counted (in a window, or at
// another workstation) has none. A few statements for all the groups.
QVector<int> rowsNamingNow(Database& database, const QVector<OrphanRows>& groups)
{
    QHash<QString, ScannedReference> references;
    for (const ScannedReference& reference : scannedReferences(database))
        references.insert(lowerKey(reference.table, reference.column), reference);
    QVector<int> now(groups.size(), 0);
    QStringList selects;
    QVariantList params;
    const auto count = [&] {
        if (selects.isEmpty())
            return;
        for (const QVariantList& row : database.readAll(selects.join(QStringLiteral(" UNION ALL ")), params).rows)
            now[row.value(0).toInt()] = row.value(1).toInt();
        selects.clear();
        params.clear();
    };
    for (qsizetype at = 0; at < groups.size(); ++at) {
        const OrphanRows& group = groups.at(at);
        const auto reference = references.constFind(lowerKey(group.table, group.column));
        // A group of a reference no longer looked through keeps its count.
        if (reference == references.cend()) {
            now[at] = group.rows;
            continue;
        }
        const MissingKeyRows rows = missingKeyRowsOf(database, *reference);
        QVariant key = keyWithoutTrailingBlanks(group.missingKey);
        if (!rows.text) {
            bool whole = false;
            key = key.toString().trimmed().toLongLong(&whole);
            // No row of a column of numbers names a key that is no number.
            if (!whole)
                continue;
        }
        selects << QStringLiteral("SELECT %1, count(*) FROM %2 r WHERE %3 AND %4 = ?")
                       .arg(at)
                       .arg(reference->table, rows.where, rows.named);
        params << rows.params << key;
        // SQLite joins at most 500 SELECTs into one.
        if (selects.size() == 100)
            count();
    }
    count();
    return now;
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

bool isTextColumn(Database& database, const QString& table, const QString& column)
{
    const QString key = lowerKey(table, column);
    if (const std::optional<bool> known = database.knownTextColumn(key))
        return *known;
    const QSqlRecord record = database
                                  .exec(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0")
                                            .arg(checkedIdentifier(column), checkedIdentifier(table)))
                                  .record();
    const bool text = record.field(0).metaType().id() == QMetaType::QString;
    database.noteTextColumn(key, text);
    return text;
}

QSet<QString> keysThatExisted(Database& database, const QString& table, const QString& column,
                              const QString& parentTable, const QStringList& keys)
{
    QStringList texts;
    for (const QString& key : keys)
        texts << keyWithoutTrailingBlanks(key);
    const QString list = database.dialect().textList();
    QSet<QString> existed;
    for (const QVariantList& row :
         database
             .readAll(QStringLiteral("SELECT sCodeKey FROM DeletedCodes WHERE sCodeTable = ? AND sCodeKey IN "
                                     "(SELECT t FROM %1 k) UNION SELECT sMissingKey FROM SchemaOrphans "
                                     "WHERE lower(sTable) = ? AND lower(sColumn) = ? AND bEarlier <> 0 "
                                     "AND sMissingKey IN (SELECT t FROM %1 k)")
                          .arg(list),
                      {parentTable.toLower(), textListValue(texts), table.toLower(), column.toLower(),
                       textListValue(texts)})
             .rows)
        existed.insert(keyWithoutTrailingBlanks(row.value(0).toString()));
    return existed;
}

int scanOrphanRows(Database& database, OrphanScan scan)
{
    return runInTransaction(database, [&] {
        // Two workstations scanning at once would each empty the list and
        // write it again over the other's rows; the second waits instead.
        lockName(database, kListLock);
        QSet<QString> told;
        QHash<QString, bool> earlier;
        for (const QVariantList& row :
             database.readAll(QStringLiteral("SELECT sTable, sColumn, sMissingKey, bTold, bEarlier FROM SchemaOrphans"))
                 .rows) {
            const QString group = groupKey(row.value(0).toString(), row.value(1).toString(), row.value(2).toString());
            if (row.value(3).toInt() != 0)
                told.insert(group);
            earlier.insert(group, row.value(4).toInt() != 0);
        }
        database.exec(QStringLiteral("DELETE FROM SchemaOrphans"));
        listOrphans(database, scannedReferences(database));
        int found = 0;
        for (const OrphanRows& rows : storedGroups(database)) {
            found += rows.rows;
            const QString group = groupKey(rows.table, rows.column, rows.missingKey);
            const QVariantList key{rows.table, rows.column, rows.missingKey};
            if (told.contains(group))
                database.exec(QStringLiteral("UPDATE SchemaOrphans SET bTold = 1 WHERE sTable = ? AND sColumn = ? "
                                             "AND sMissingKey = ?"),
                              key);
            if (!earlier.value(group, scan == OrphanScan::AtUpgrade))
                database.exec(QStringLiteral("UPDATE SchemaOrphans SET bEarlier = 0 WHERE sTable = ? AND sColumn = ? "
                                             "AND sMissingKey = ?"),
                              key);
        }
        // The keys found at an upgrade name entries an earlier release
        // deleted: noted, they are told as gone wherever they turn up later.
        if (scan == OrphanScan::AtUpgrade)
            database.exec(QStringLiteral(
                "INSERT INTO EarlierGoneCodes (sCodeTable, sCodeKey) SELECT DISTINCT lower(o.sParentTable), "
                "rtrim(o.sMissingKey) FROM SchemaOrphans o WHERE o.bEarlier = 1 AND o.sParentTable IS NOT NULL "
                "AND o.sParentTable <> '' AND NOT EXISTS (SELECT 1 FROM EarlierGoneCodes e "
                "WHERE e.sCodeTable = lower(o.sParentTable) AND e.sCodeKey = rtrim(o.sMissingKey))"));
        return found;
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

void relistOrphanRows(Database& database)
{
    lockName(database, kListLock);
    const QVector<OrphanRows> stored = storedGroups(database);
    const QVector<int> now = rowsNamingNow(database, stored);
    for (qsizetype at = 0; at < stored.size(); ++at) {
        const OrphanRows& group = stored.at(at);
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

int untoldOrphanRows(Database& database)
{
    // Nothing to count where every group has been told already.
    if (!database.scalar(QStringLiteral("SELECT 1 FROM SchemaOrphans WHERE bTold = 0 LIMIT 1")).isValid())
        return 0;
    int untold = 0;
    for (const OrphanRows& group : listedOrphanRows(database))
        if (!group.told)
            untold += group.rows;
    return untold;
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
