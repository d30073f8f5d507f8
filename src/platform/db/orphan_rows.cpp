#include "platform/db/orphan_rows.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/declared_references.h"
#include "platform/db/transaction.h"

#include <QSet>
#include <QSqlField>
#include <QSqlRecord>

namespace db {

namespace {

// Taken by whatever rewrites the list or its told marks.
const QString kListLock = QStringLiteral("SchemaOrphans");

struct ScannedReference {
    QString table;
    QString column;
    QString parentTable;
    QString parentKey;
    QString kindColumn;
    QVariant kind;
    QVariant noCode;
};

QString lowerKey(const QString& table, const QString& column)
{
    return table.toLower() + QLatin1Char('.') + column.toLower();
}

// Every reference once: the registered ones with their list's key and the key
// that names none, then those only the schema declares.
QVector<ScannedReference> referencesToScan(Database& database)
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

// Lists the rows of one reference naming a missing key.
void listOrphans(Database& database, const ScannedReference& reference)
{
    // Text keys compare as the school's first server compared them: trailing
    // blanks do not count. A text naming a number is compared as text.
    const bool text = isTextColumn(database, reference.table, reference.column)
                   || isTextColumn(database, reference.parentTable, reference.parentKey);
    const auto asKey = [text](const QString& column) {
        return text ? QStringLiteral("rtrim(CAST(%1 AS VARCHAR(100)))").arg(column) : column;
    };
    const QString named = asKey(QStringLiteral("r.") + reference.column);
    QString where = QStringLiteral("r.%1 IS NOT NULL").arg(reference.column);
    QVariantList params{reference.table, reference.column, reference.parentTable};
    if (reference.noCode.isValid()) {
        where += text ? QStringLiteral(" AND %1 <> rtrim(CAST(? AS VARCHAR(100)))").arg(named)
                      : QStringLiteral(" AND %1 <> ?").arg(named);
        // A null text would make every comparison unknown: the blank key is "".
        const QString noCodeText = reference.noCode.toString();
        params << (text ? QVariant(noCodeText.isNull() ? QStringLiteral("") : noCodeText) : reference.noCode);
    }
    if (!reference.kindColumn.isEmpty()) {
        where += QStringLiteral(" AND r.%1 = ?").arg(reference.kindColumn);
        params << reference.kind;
    }
    database.exec(QStringLiteral("INSERT INTO SchemaOrphans (sTable, sColumn, sParentTable, sMissingKey, nRows, bTold) "
                                 "SELECT CAST(? AS VARCHAR(60)), CAST(? AS VARCHAR(60)), CAST(? AS VARCHAR(60)), "
                                 "CAST(%1 AS VARCHAR(100)), count(*), 0 FROM %2 r WHERE %3 "
                                 "AND NOT EXISTS (SELECT 1 FROM %4 p WHERE %5 = %1) GROUP BY %1")
                      .arg(named, reference.table, where, reference.parentTable,
                           asKey(QStringLiteral("p.") + reference.parentKey)),
                  params);
}

QString groupKey(const QString& table, const QString& column, const QString& missingKey)
{
    return lowerKey(table, column) + QLatin1Char('=') + missingKey;
}

} // namespace

bool isTextColumn(Database& database, const QString& table, const QString& column)
{
    const QSqlRecord record = database
                                  .exec(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0")
                                            .arg(checkedIdentifier(column), checkedIdentifier(table)))
                                  .record();
    return record.field(0).metaType().id() == QMetaType::QString;
}

int scanOrphanRows(Database& database)
{
    return runInTransaction(database, [&] {
        // Two workstations scanning at once would each empty the list and
        // write it again over the other's rows; the second waits instead.
        lockName(database, kListLock);
        QSet<QString> told;
        for (const QVariantList& row :
             database.readAll(QStringLiteral("SELECT sTable, sColumn, sMissingKey FROM SchemaOrphans WHERE bTold <> 0"))
                 .rows)
            told.insert(groupKey(row.value(0).toString(), row.value(1).toString(), row.value(2).toString()));
        database.exec(QStringLiteral("DELETE FROM SchemaOrphans"));
        for (const ScannedReference& reference : referencesToScan(database))
            listOrphans(database, reference);
        int found = 0;
        for (const OrphanRows& rows : listedOrphanRows(database)) {
            found += rows.rows;
            if (told.contains(groupKey(rows.table, rows.column, rows.missingKey)))
                database.exec(QStringLiteral("UPDATE SchemaOrphans SET bTold = 1 WHERE sTable = ? AND sColumn = ? "
                                             "AND sMissingKey = ?"),
                              {rows.table, rows.column, rows.missingKey});
        }
        return found;
    });
}

QVector<OrphanRows> listedOrphanRows(Database& database)
{
    QVector<OrphanRows> listed;
    const QueryRows rows = database.readAll(QStringLiteral(
        "SELECT sTable, sColumn, sParentTable, sMissingKey, nRows FROM SchemaOrphans ORDER BY sTable, sColumn, sMissingKey"));
    for (const QVariantList& row : rows.rows)
        listed.push_back({row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                          row.value(3).toString(), row.value(4).toInt()});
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
