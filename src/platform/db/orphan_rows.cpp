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

// The rows of one reference naming a missing key, grouped by the key: a
// SELECT giving the columns SchemaOrphans lists, with its values.
BoundQuery orphansOf(Database& database, const ScannedReference& reference)
{
    // Text keys compare as the school's first server compared them: trailing
    // blanks do not count. A text naming a number is compared as text.
    const bool text = isTextColumn(database, reference.table, reference.column)
                   || isTextColumn(database, reference.parentTable, reference.parentKey);
    const auto asKey = [text](const QString& column) {
        return text ? QStringLiteral("rtrim(CAST(%1 AS VARCHAR(100)))").arg(column) : column;
    };
    const QString named = asKey(QStringLiteral("r.") + reference.column);
    QVariantList params{reference.table, reference.column, reference.parentTable};
    QString where = namingSomething(database, reference, params);
    if (!reference.kindColumn.isEmpty()) {
        where += QStringLiteral(" AND r.%1 = ?").arg(reference.kindColumn);
        params << reference.kind;
    }
    return {QStringLiteral("SELECT CAST(? AS VARCHAR(60)), CAST(? AS VARCHAR(60)), CAST(? AS VARCHAR(60)), "
                           "CAST(%1 AS VARCHAR(100)), count(*), 0 FROM %2 r WHERE %3 "
                           "AND NOT EXISTS (SELECT 1 FROM %4 p WHERE %5 = %1) GROUP BY %1")
                .arg(named, reference.table, where, reference.parentTable,
                     asKey(QStringLiteral("p.") + reference.parentKey)),
            params};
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
        for (const OrphanRows& rows : listedOrphanRows(database)) {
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
        return found;
    });
}

QVector<OrphanRows> listedOrphanRows(Database& database)
{
    QVector<OrphanRows> listed;
    const QueryRows rows = database.readAll(QStringLiteral(
        "SELECT sTable, sColumn, sParentTable, sMissingKey, nRows, bEarlier FROM SchemaOrphans "
        "ORDER BY sTable, sColumn, sMissingKey"));
    for (const QVariantList& row : rows.rows)
        listed.push_back({row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                          row.value(3).toString(), row.value(4).toInt(), row.value(5).toInt() != 0});
    // The rows that keep others from being mended first.
    const auto rank = [](const OrphanRows& rows) {
        const std::optional<OrphanMend> mend = orphanMendOf(rows.table, rows.column);
        return mend ? mend->rank : 0;
    };
    std::stable_sort(listed.begin(), listed.end(),
                     [&](const OrphanRows& a, const OrphanRows& b) { return rank(a) < rank(b); });
    return listed;
}

int untoldOrphanRows(Database& database)
{
    return database.scalar(QStringLiteral("SELECT COALESCE(sum(nRows), 0) FROM SchemaOrphans WHERE bTold = 0")).toInt();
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
