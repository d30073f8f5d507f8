#include "platform/db/orphan_keys.h"

#include "platform/db/database.h"

#include <QHash>
#include <QMap>
#include <QSet>

namespace db {

namespace {

// The condition over alias r that passes over the keys meaning "none": a
// null, the list's own key for none, and what the program and its earlier
// releases store where a row names none of a list: 0 in a column of numbers,
// an empty or blank text, or noughts where a text column names a list
// numbered by whole numbers (a staff code kept as text). Whatever wrote them,
// such keys are never listed; the scan asks it once for each value stored.
QString namingSomething(const ScannedReference& reference, const KeyReading& reading, const QString& named,
                        QVariantList& params)
{
    QString where;
    if (!reading.namingText)
        where = QStringLiteral("%1 IS NOT NULL AND %1 <> 0").arg(named);
    else if (reading.byNumber())
        where = QStringLiteral("ltrim(trim(%1), '0') <> ''").arg(named);
    else
        where = QStringLiteral("rtrim(%1) <> ''").arg(named);
    if (reference.noCode.isValid() && !reference.noCode.toString().trimmed().isEmpty()) {
        where += QStringLiteral(" AND %1 <> ?").arg(named);
        params << (reading.namingText ? QVariant(reference.noCode.toString()) : QVariant(reference.noCode.toLongLong()));
    }
    return where;
}

// The condition that `key` (a key as rows store it) is not in the
// reference's list: a search of the list's key index.
QString missingFromList(const ReferenceKeys& keys, const QString& key)
{
    const ScannedReference& reference = keys.reference;
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 p WHERE %2)")
        .arg(reference.parentTable, namesEntryExactlySql(keys.reading, key, QStringLiteral("p.") + reference.parentKey));
}

// The listed keys of the reference its list still does not hold, as column `x`.
QString listedKeysMissing(Database& database, const ListedReference& listed)
{
    const ReferenceKeys& keys = listed.keys;
    const bool text = keys.reading.namingText;
    const QString list = text ? database.dialect().textList() : database.dialect().numberList();
    const QString key = text ? QStringLiteral("k.t") : QStringLiteral("k.n");
    return QStringLiteral("SELECT %1 AS x FROM %2 k WHERE %3").arg(key, list, missingFromList(keys, key));
}

} // namespace

QMap<QString, ListedReference> groupsByReference(Database& database, const QVector<OrphanRows>& groups)
{
    QHash<QString, ScannedReference> references;
    for (const ScannedReference& reference : scannedReferences(database))
        references.insert(referenceKeyOf(reference.table, reference.column), reference);
    QMap<QString, ListedReference> byReference;
    for (qsizetype at = 0; at < groups.size(); ++at) {
        const OrphanRows& group = groups.at(at);
        const QString name = referenceKeyOf(group.table, group.column);
        const auto reference = references.constFind(name);
        if (reference == references.cend())
            continue;
        auto found = byReference.find(name);
        if (found == byReference.end())
            found = byReference.insert(name, {referenceKeysOf(database, *reference), {}, {}, {}, {}});
        ListedReference& listed = found.value();
        const QVariant key = searchedKeyOf(listed.keys, group.missingKey);
        if (!key.isValid()) {
            listed.unnamed << at;
            continue;
        }
        if (listed.keys.reading.namingText)
            listed.texts << key.toString();
        else
            listed.numbers << key.toLongLong();
        listed.placesOfKey[key.toString()] << at;
    }
    return byReference;
}

BoundQuery rowsOfListedKeys(Database& database, const ListedReference& listed)
{
    return {QStringLiteral("%1 IN (%2) AND %3")
                .arg(listed.keys.named, listedKeysMissing(database, listed), listed.keys.naming),
            QVariantList{listed.keys.reading.namingText ? textListValue(listed.texts) : numberListValue(listed.numbers)}
                + listed.keys.namingParams};
}

bool hasListedKeys(const ListedReference& listed)
{
    return !listed.texts.isEmpty() || !listed.numbers.isEmpty();
}

QString referenceKeyOf(const QString& table, const QString& column)
{
    return table.toLower() + QLatin1Char('.') + column.toLower();
}

ReferenceKeys referenceKeysOf(Database& database, const ScannedReference& reference)
{
    ReferenceKeys keys;
    keys.reference = reference;
    keys.reading = keyReadingOf(database, reference.table, reference.column, reference.parentTable, reference.parentKey);
    keys.named = QStringLiteral("r.") + checkedIdentifier(reference.column);
    keys.naming = namingSomething(reference, keys.reading, keys.named, keys.namingParams);
    if (!reference.kindColumn.isEmpty()) {
        keys.naming += QStringLiteral(" AND r.%1 = ?").arg(reference.kindColumn);
        keys.namingParams << reference.kind;
    }
    keys.where = keys.naming + QStringLiteral(" AND ") + missingFromList(keys, keys.named);
    keys.params = keys.namingParams;
    return keys;
}

ReferenceKeys referenceKeysOfGroup(Database& database, const OrphanRows& group)
{
    const QString name = referenceKeyOf(group.table, group.column);
    for (const ScannedReference& reference : scannedReferences(database))
        if (referenceKeyOf(reference.table, reference.column) == name)
            return referenceKeysOf(database, reference);
    // A reference no longer looked through: its rows as they stand.
    ReferenceKeys keys;
    keys.reference = {group.table, group.column, group.parentTable, QString(), QString(), QVariant(), QVariant()};
    keys.reading = {isTextColumn(database, group.table, group.column), isTextColumn(database, group.table, group.column)};
    keys.named = QStringLiteral("r.") + checkedIdentifier(group.column);
    return keys;
}

QVariant searchedKeyOf(const ReferenceKeys& keys, const QString& listedKey)
{
    if (keys.reading.namingText)
        return listedKey;
    // A key of numbers that is no whole number: none to search.
    bool whole = false;
    const qlonglong number = listedKey.toLongLong(&whole);
    return whole ? QVariant(number) : QVariant();
}

BoundQuery keyHeldStatementOf(Database&, const ReferenceKeys& keys, const QString& listedKey)
{
    const ScannedReference& reference = keys.reference;
    if (reference.parentTable.isEmpty() || reference.parentKey.isEmpty())
        return {};
    QVariant key = searchedKeyOf(keys, listedKey);
    if (keys.reading.namingText && keys.reading.byNumber()) {
        const std::optional<qlonglong> number = storedNumberOf(listedKey);
        key = number ? QVariant(*number) : QVariant();
    }
    if (!key.isValid())
        return {};
    // A number is bound as a 64-bit one: a staff code kept as text may spell
    // a number past the list's 32-bit keys, which the list then does not hold.
    return {QStringLiteral("SELECT 1 FROM %1 p WHERE %2 = %3 LIMIT 1")
                .arg(checkedIdentifier(reference.parentTable),
                     entryKeySql(keys.reading, QStringLiteral("p.") + checkedIdentifier(reference.parentKey)),
                     keys.reading.byNumber() ? QStringLiteral("CAST(? AS BIGINT)") : QStringLiteral("?")),
            {key}};
}

bool listHoldsKey(Database& database, const ReferenceKeys& keys, const QString& listedKey)
{
    const BoundQuery held = keyHeldStatementOf(database, keys, listedKey);
    return !held.sql.isEmpty() && database.scalar(held.sql, held.params).isValid();
}

BoundQuery scanStatementOf(Database& database, const ScannedReference& reference)
{
    const ReferenceKeys keys = referenceKeysOf(database, reference);
    // The rows are counted by the value each stores first, and the list
    // searched once for each value rather than for each row: a table of many
    // rows names few values. A key is listed whole, however long an earlier
    // release let it be.
    QString stored = QStringLiteral("t.%1 AS %1").arg(checkedIdentifier(reference.column));
    QString storedGroup = QStringLiteral("t.") + checkedIdentifier(reference.column);
    if (!reference.kindColumn.isEmpty()) {
        stored += QStringLiteral(", t.%1 AS %1").arg(checkedIdentifier(reference.kindColumn));
        storedGroup += QStringLiteral(", t.") + checkedIdentifier(reference.kindColumn);
    }
    return {QStringLiteral("SELECT CAST(? AS VARCHAR(60)), CAST(? AS VARCHAR(60)), CAST(? AS VARCHAR(60)), "
                           "CAST(%1 AS TEXT), CAST(sum(r.nStoredRows) AS INTEGER), 0, 0 FROM "
                           "(SELECT %4, count(*) AS nStoredRows FROM %2 t GROUP BY %5) r WHERE %3 GROUP BY %1")
                .arg(keys.named, checkedIdentifier(reference.table), keys.where, stored, storedGroup),
            QVariantList{reference.table, reference.column, reference.parentTable} + keys.params};
}

BoundQuery countStatementOf(Database& database, const ListedReference& listed)
{
    const ReferenceKeys& keys = listed.keys;
    return {QStringLiteral("SELECT l.x, (SELECT count(*) FROM %1 r WHERE %2 = l.x AND %3) FROM (%4) l")
                .arg(keys.reference.table, keys.named, keys.naming, listedKeysMissing(database, listed)),
            keys.namingParams
                + QVariantList{keys.reading.namingText ? textListValue(listed.texts) : numberListValue(listed.numbers)}};
}

BoundQuery groupRowsOf(Database&, const ReferenceKeys& keys, const OrphanRows& group, const QString& alias)
{
    const QString named = (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + checkedIdentifier(group.column);
    const QVariant key = searchedKeyOf(keys, group.missingKey);
    // A key no row of the column can hold: none of them.
    if (!key.isValid())
        return {QStringLiteral("1 = 0"), {}};
    return {QStringLiteral("%1 = ?").arg(named), {key}};
}

QVector<int> rowsNamingNow(Database& database, const QVector<OrphanRows>& groups)
{
    QVector<int> now(groups.size(), 0);
    // A group of a reference no longer looked through keeps its count.
    for (qsizetype at = 0; at < groups.size(); ++at)
        now[at] = groups.at(at).rows;
    for (const ListedReference& listed : groupsByReference(database, groups)) {
        const ReferenceKeys& keys = listed.keys;
        for (const QVector<qsizetype>& places : listed.placesOfKey)
            for (const qsizetype at : places)
                now[at] = 0;
        for (const qsizetype at : listed.unnamed)
            now[at] = 0;
        // Each key still missing counted by itself, through the naming
        // column's index: the rows of the listed groups, not the table.
        if (hasListedKeys(listed)) {
            const BoundQuery count = countStatementOf(database, listed);
            const QueryRows rows = database.readAll(count.sql, count.params);
            for (const QVariantList& row : rows.rows) {
                const QString key =
                    keys.reading.namingText ? row.value(0).toString() : QString::number(row.value(0).toLongLong());
                for (const qsizetype at : listed.placesOfKey.value(key))
                    now[at] = row.value(1).toInt();
            }
        }
    }
    return now;
}

BoundQuery distinctRowsStatementOf(Database& database, const QVector<ListedReference>& references)
{
    // The rows each reference names, less those an earlier one named: each
    // part is found through its own column's index.
    QVector<BoundQuery> naming;
    for (const ListedReference& listed : references)
        if (hasListedKeys(listed)) {
            const BoundQuery named = rowsOfListedKeys(database, listed);
            naming.push_back({QStringLiteral("(%1)").arg(named.sql), named.params});
        }
    QStringList parts;
    QVariantList params;
    for (qsizetype part = 0; part < naming.size(); ++part) {
        QString where = naming.at(part).sql;
        params += naming.at(part).params;
        for (qsizetype earlier = 0; earlier < part; ++earlier) {
            where += QStringLiteral(" AND CASE WHEN %1 THEN 0 ELSE 1 END = 1").arg(naming.at(earlier).sql);
            params += naming.at(earlier).params;
        }
        parts << QStringLiteral("(SELECT count(*) FROM %1 r WHERE %2)")
                     .arg(references.constFirst().keys.reference.table, where);
    }
    if (parts.isEmpty())
        return {};
    return {QStringLiteral("SELECT %1").arg(parts.join(QStringLiteral(" + "))), params};
}

int distinctRowsOf(Database& database, const QVector<OrphanRows>& groups)
{
    QMap<QString, QVector<ListedReference>> referencesOfTable;
    QSet<qsizetype> looked;
    for (const ListedReference& listed : groupsByReference(database, groups)) {
        referencesOfTable[listed.keys.reference.table.toLower()] << listed;
        for (const QVector<qsizetype>& places : listed.placesOfKey)
            looked.unite(QSet<qsizetype>(places.cbegin(), places.cend()));
        looked.unite(QSet<qsizetype>(listed.unnamed.cbegin(), listed.unnamed.cend()));
    }
    int rows = 0;
    // A table listed through one of its references counts its groups' rows,
    // as does a group of a reference no longer looked through.
    for (qsizetype at = 0; at < groups.size(); ++at)
        if (referencesOfTable.value(groups.at(at).table.toLower()).size() < 2 || !looked.contains(at))
            rows += groups.at(at).rows;
    for (const QVector<ListedReference>& references : std::as_const(referencesOfTable)) {
        if (references.size() < 2)
            continue;
        const BoundQuery count = distinctRowsStatementOf(database, references);
        if (!count.sql.isEmpty())
            rows += database.scalar(count.sql, count.params).toInt();
    }
    return rows;
}

} // namespace db
