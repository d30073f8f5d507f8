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
// a blank text, or "0" where a text column names a list numbered by whole
// numbers (a staff code kept as text).
QString namingSomething(const ScannedReference& reference, bool childText, bool parentText, QVariantList& params)
{
    const QString column = QStringLiteral("r.") + reference.column;
    QString where = QStringLiteral("%1 IS NOT NULL").arg(column);
    const QString named = QStringLiteral("rtrim(CAST(%1 AS VARCHAR(100)))").arg(column);
    if (!childText) {
        where += QStringLiteral(" AND %1 <> 0").arg(column);
    } else {
        where += QStringLiteral(" AND %1 <> ''").arg(named);
        if (!parentText)
            where += QStringLiteral(" AND %1 <> '0'").arg(named);
    }
    if (reference.noCode.isValid() && !reference.noCode.toString().trimmed().isEmpty()) {
        where += QStringLiteral(" AND %1 <> ?").arg(named);
        params << reference.noCode.toString().trimmed();
    }
    return where;
}

// The condition that `key` (the key a row names, as text where keys compare
// as text) is not in the reference's list, each look-up a search of the
// list's key index: the key without its trailing blanks, and apart from it
// the few keys of the list that hold trailing blanks themselves; a text
// naming a list numbered by whole numbers as the number it spells, whose
// digits are then compared.
QString missingFromList(Database& database, const ReferenceKeys& keys, const QString& key)
{
    const ScannedReference& reference = keys.reference;
    const QString listed = QStringLiteral("p.") + reference.parentKey;
    if (!keys.text)
        return QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 p WHERE %2 = %3)").arg(reference.parentTable, listed, key);
    if (keys.parentText)
        return QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 p WHERE %2 = %3) AND %3 NOT IN (SELECT rtrim(b.%4) "
                              "FROM %1 b WHERE b.%4 <> rtrim(b.%4))")
            .arg(reference.parentTable, listed, key, reference.parentKey);
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 p WHERE %2 = %3 AND CAST(%2 AS VARCHAR(100)) = %4)")
        .arg(reference.parentTable, listed, database.dialect().wholeNumberOfText(key), key);
}

// The listed keys of the reference its list still does not hold, as column `x`.
QString listedKeysMissing(Database& database, const ListedReference& listed)
{
    const ReferenceKeys& keys = listed.keys;
    const QString list = keys.childText ? database.dialect().textList() : database.dialect().numberList();
    const QString key = keys.childText ? QStringLiteral("k.t")
                      : keys.text      ? QStringLiteral("CAST(k.n AS VARCHAR(100))")
                                       : QStringLiteral("k.n");
    return QStringLiteral("SELECT k.%1 AS x FROM %2 k WHERE %3")
        .arg(keys.childText ? QStringLiteral("t") : QStringLiteral("n"), list, missingFromList(database, keys, key));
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
            found = byReference.insert(name, {referenceKeysOf(database, *reference), {}, {}, {}, {}, {}});
        ListedReference& listed = found.value();
        const QString key = keyWithoutTrailingBlanks(group.missingKey);
        if (!listed.keys.childText) {
            bool whole = false;
            const qlonglong number = key.trimmed().toLongLong(&whole);
            if (!whole) {
                listed.unnamed << at;
                continue;
            }
            listed.numbers << number;
            listed.placesOfKey[QString::number(number)] << at;
        } else if (group.padded || key != group.missingKey) {
            listed.padded << at;
        } else {
            listed.texts << key;
            listed.placesOfKey[key] << at;
        }
    }
    return byReference;
}

BoundQuery rowsOfListedKeys(Database& database, const ListedReference& listed)
{
    return {QStringLiteral("r.%1 IN (%2) AND %3")
                .arg(listed.keys.reference.column, listedKeysMissing(database, listed), listed.keys.naming),
            QVariantList{listed.keys.childText ? textListValue(listed.texts) : numberListValue(listed.numbers)}
                + listed.keys.namingParams};
}

bool hasListedKeys(const ListedReference& listed)
{
    return !listed.texts.isEmpty() || !listed.numbers.isEmpty();
}

QString keyWithoutTrailingBlanks(QString key)
{
    while (!key.isEmpty() && key.back().isSpace())
        key.chop(1);
    return key;
}

QString referenceKeyOf(const QString& table, const QString& column)
{
    return table.toLower() + QLatin1Char('.') + column.toLower();
}

ReferenceKeys referenceKeysOf(Database& database, const ScannedReference& reference)
{
    ReferenceKeys keys;
    keys.reference = reference;
    keys.childText = isTextColumn(database, reference.table, reference.column);
    keys.parentText = isTextColumn(database, reference.parentTable, reference.parentKey);
    // A text naming a number is compared as text.
    keys.text = keys.childText || keys.parentText;
    const QString column = QStringLiteral("r.") + reference.column;
    keys.named = keys.text ? QStringLiteral("rtrim(CAST(%1 AS VARCHAR(100)))").arg(column) : column;
    keys.naming = namingSomething(reference, keys.childText, keys.parentText, keys.namingParams);
    if (!reference.kindColumn.isEmpty()) {
        keys.naming += QStringLiteral(" AND r.%1 = ?").arg(reference.kindColumn);
        keys.namingParams << reference.kind;
    }
    keys.where = keys.naming + QStringLiteral(" AND ") + missingFromList(database, keys, keys.named);
    keys.params = keys.namingParams;
    return keys;
}

BoundQuery scanStatementOf(Database& database, const ScannedReference& reference)
{
    const ReferenceKeys keys = referenceKeysOf(database, reference);
    const QString padded = keys.childText ? QStringLiteral("max(CASE WHEN r.%1 = %2 THEN 0 ELSE 1 END)")
                                                .arg(reference.column, keys.named)
                                          : QStringLiteral("0");
    return {QStringLiteral("SELECT CAST(? AS VARCHAR(60)), CAST(? AS VARCHAR(60)), CAST(? AS VARCHAR(60)), "
                           "CAST(%1 AS VARCHAR(100)), count(*), 0, %2 FROM %3 r WHERE %4 GROUP BY %1")
                .arg(keys.named, padded, reference.table, keys.where),
            QVariantList{reference.table, reference.column, reference.parentTable} + keys.params};
}

BoundQuery countStatementOf(Database& database, const ListedReference& listed)
{
    const ReferenceKeys& keys = listed.keys;
    return {QStringLiteral("SELECT l.x, (SELECT count(*) FROM %1 r WHERE r.%2 = l.x AND %3) FROM (%4) l")
                .arg(keys.reference.table, keys.reference.column, keys.naming, listedKeysMissing(database, listed)),
            keys.namingParams
                + QVariantList{keys.childText ? textListValue(listed.texts) : numberListValue(listed.numbers)}};
}

BoundQuery groupRowsOf(const OrphanRows& group, bool childText, const QString& alias)
{
    const QString column = (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + checkedIdentifier(group.column);
    bool whole = false;
    const qlonglong number = group.missingKey.trimmed().toLongLong(&whole);
    if (whole && !childText)
        return {QStringLiteral("%1 = ?").arg(column), {number}};
    const QString key = keyWithoutTrailingBlanks(group.missingKey);
    if (childText && !group.padded && key == group.missingKey)
        return {QStringLiteral("%1 = ?").arg(column), {key}};
    // As the list was made: the key as text, without trailing blanks.
    return {QStringLiteral("rtrim(CAST(%1 AS VARCHAR(100))) = ?").arg(column), {key}};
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
                const QString key = keys.childText ? row.value(0).toString() : QString::number(row.value(0).toLongLong());
                for (const qsizetype at : listed.placesOfKey.value(key))
                    now[at] = row.value(1).toInt();
            }
        }
        for (const qsizetype at : listed.padded) {
            const BoundQuery rows = groupRowsOf(groups.at(at), keys.childText, QStringLiteral("r"));
            now[at] = database
                          .scalar(QStringLiteral("SELECT count(*) FROM %1 r WHERE %2 AND %3")
                                      .arg(keys.reference.table, rows.sql, keys.where),
                                  rows.params + keys.params)
                          .toInt();
        }
    }
    return now;
}

int distinctRowsOf(Database& database, const QVector<OrphanRows>& groups)
{
    QMap<QString, QVector<ListedReference>> referencesOfTable;
    QSet<qsizetype> looked;
    for (const ListedReference& listed : groupsByReference(database, groups)) {
        referencesOfTable[listed.keys.reference.table.toLower()] << listed;
        for (const QVector<qsizetype>& places : listed.placesOfKey)
            looked.unite(QSet<qsizetype>(places.cbegin(), places.cend()));
        looked.unite(QSet<qsizetype>(listed.padded.cbegin(), listed.padded.cend()));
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
        // The rows each reference names, less those an earlier one named:
        // each part is found through its own column's index.
        QVector<BoundQuery> naming;
        for (const ListedReference& listed : references) {
            QStringList keysNamed;
            QVariantList params;
            if (hasListedKeys(listed)) {
                const BoundQuery named = rowsOfListedKeys(database, listed);
                keysNamed << named.sql;
                params += named.params;
            }
            for (const qsizetype at : listed.padded) {
                const BoundQuery padded = groupRowsOf(groups.at(at), true, QStringLiteral("r"));
                keysNamed << QStringLiteral("(%1 AND %2)").arg(padded.sql, listed.keys.where);
                params += padded.params + listed.keys.params;
            }
            if (!keysNamed.isEmpty())
                naming.push_back({QStringLiteral("((%1))").arg(keysNamed.join(QStringLiteral(") OR ("))), params});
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
        if (!parts.isEmpty())
            rows += database.scalar(QStringLiteral("SELECT %1").arg(parts.join(QStringLiteral(" + "))), params).toInt();
    }
    return rows;
}

} // namespace db
