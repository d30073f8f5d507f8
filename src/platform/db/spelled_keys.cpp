/*
 * Rewrites the keys stored in referencing text columns so that each is spelled as its list's entry
 * spells it. All such columns are read first, grouped by the list they name. For a list keyed by
 * texts, one table of spellings is then worked out from its entries, the deletion notes and the
 * row counts. Each column's distinct values pass through respelled, and those that change are
 * written by rewriteStoredKey, first in one statement and then row by row if that is refused. The
 * reading comes before the first write because the choice for a gone key depends on the counts of
 * all columns naming the list.
 */
#include "platform/db/spelled_keys.h"

#include "platform/db/database.h"
#include "platform/db/declared_references.h"
#include "platform/db/orphan_keys.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/sql_dialect.h"
#include "platform/db/transaction.h"

#include <QMap>
#include <QSet>
#include <algorithm>

namespace db {

std::optional<QString> respelled(const KeyReading& reading, const QString& stored, const ListSpellings& list)
{
    const QString trimmed = keyWithoutTrailingBlanks(stored);
    QString spelling;
    // Blanks are settled before either reading, so a blank text is looked up neither as a number
    // nor as an entry.
    if (trimmed.isEmpty()) {
        spelling = QStringLiteral("");
    } else if (reading.byNumber()) {
        const std::optional<qlonglong> number = numberSpelledBy(stored);
        // A text that spells no number is still brought to its text key, so that its variants meet
        // in one form; '0042' gives 42 and is written '42'.
        spelling = number ? QString::number(*number) : textKeyOf(stored);
    } else {
        const QString key = textKeyOf(stored);
        if (const auto entries = list.entries.constFind(key); entries != list.entries.cend()) {
            // An exact match wins before any choice among entries sharing the key, since otherwise
            // a row could be moved from its own entry to another.
            if (entries->contains(stored))
                return std::nullopt;
            // Several entries may share one key. The stored text less its trailing blanks is
            // preferred; failing that, the smallest is taken, so the result does not hang on the
            // order the entries were read in. With entries 'AB' and 'Ab' under one key, 'Ab '
            // becomes 'Ab' and 'aB' becomes 'AB'.
            spelling = entries->contains(trimmed) ? trimmed : *std::min_element(entries->cbegin(), entries->cend());
        } else {
            // The key names no standing entry; without a chosen spelling it merely loses its
            // trailing blanks.
            spelling = list.gone.value(key, trimmed);
        }
    }
    if (spelling == stored)
        return std::nullopt;
    return spelling;
}

namespace {

// One reference's rows by the key each stores, with their number.
struct StoredValues {
    ScannedReference reference;
    KeyReading reading;
    // Each distinct stored text appears once, untrimmed, because the later UPDATE finds its rows
    // by that exact text.
    QVector<QPair<QString, qlonglong>> values;
};

// The rows of the reference's kind where its column names several lists.
QString kindCondition(const ScannedReference& reference, QVariantList& params, const QString& alias = QStringLiteral("r."))
{
    if (reference.kindColumn.isEmpty())
        return QString();
    // The value is appended, so callers must already have put in the values of all earlier
    // placeholders, and the condition must come last in the statement.
    params << reference.kind;
    return QStringLiteral(" AND %1%2 = ?").arg(alias, checkedIdentifier(reference.kindColumn));
}

StoredValues storedValuesOf(Database& database, const ScannedReference& reference, const KeyReading& reading)
{
    StoredValues stored{reference, reading, {}};
    QVariantList params;
    const QString kind = kindCondition(reference, params);
    const QString column = checkedIdentifier(reference.column);
    for (const QVariantList& row : database
                                       .readAll(QStringLiteral("SELECT r.%1, count(*) FROM %2 r WHERE r.%1 IS NOT NULL%3 "
                                                               "GROUP BY r.%1")
                                                    .arg(column, checkedIdentifier(reference.table), kind),
                                                params)
                                       .rows)
        stored.values.push_back({row.value(0).toString(), row.value(1).toLongLong()});
    return stored;
}

// The entries of a list keyed by texts, and the spelling of each gone key
// its rows name: as a deletion noted it, else as most of its rows spell it.
ListSpellings spellingsOf(Database& database, const QString& listTable, const QString& listKey,
                          const QVector<StoredValues>& references)
{
    ListSpellings list;
    for (const QString& entry : database.firstColumnTexts(
             QStringLiteral("SELECT p.%1 FROM %2 p WHERE p.%1 IS NOT NULL").arg(checkedIdentifier(listKey), checkedIdentifier(listTable))))
        list.entries[textKeyOf(entry)] << entry;
    // Key, then spelling, then rows summed over all columns naming the list. If one column holds
    // 'kb' in 3 rows, another 'kb ' in 2 and 'KB' in 4, then 'kb' counts 5 and beats 'KB'.
    QHash<QString, QHash<QString, qlonglong>> goneSpellings;
    for (const StoredValues& reference : references)
        for (const auto& [value, rows] : reference.values) {
            const QString key = textKeyOf(value);
            if (!key.isEmpty() && !list.entries.contains(key))
                goneSpellings[key][keyWithoutTrailingBlanks(value)] += rows;
        }
    if (goneSpellings.isEmpty())
        return list;
    QHash<QString, QString> noted;
    // Notes are filed under the lower-case table name, as the deletion triggers write it, hence
    // toLower() for both placeholders.
    for (const QString& key : database.firstColumnTexts(
             QStringLiteral("SELECT sCodeKey FROM DeletedCodes WHERE sCodeTable = ? UNION ALL "
                            "SELECT sCodeKey FROM EarlierGoneCodes WHERE sCodeTable = ?"),
             {listTable.toLower(), listTable.toLower()}))
        noted.insert(textKeyOf(key), keyWithoutTrailingBlanks(key));
    for (auto gone = goneSpellings.cbegin(); gone != goneSpellings.cend(); ++gone) {
        // An empty note gives no spelling to write, so such a key falls through to the count of
        // rows.
        if (const auto note = noted.constFind(gone.key()); note != noted.cend() && !note->isEmpty()) {
            list.gone.insert(gone.key(), *note);
            continue;
        }
        // The most rows' spelling; of as many, the first in order.
        QString chosen;
        qlonglong most = -1;
        // QHash iterates in no fixed order, so the comparison on equal counts is what makes the
        // choice repeatable.
        for (auto spelling = gone->cbegin(); spelling != gone->cend(); ++spelling)
            if (spelling.value() > most || (spelling.value() == most && spelling.key() < chosen)) {
                chosen = spelling.key();
                most = spelling.value();
            }
        list.gone.insert(gone.key(), chosen);
    }
    return list;
}

// The rows of one reference written anew; a reference the schema declares is
// set aside meanwhile where a gone key is spelled anew (its list holds no
// row of that key), and declared again as it stood.
int rewriteReference(Database& database, const StoredValues& stored, const ListSpellings& list,
                     const QSet<QString>& declared)
{
    QVector<QPair<QString, QString>> changes;
    bool goneSpelled = false;
    for (const auto& [value, rows] : stored.values)
        if (const std::optional<QString> spelling = respelled(stored.reading, value, list)) {
            changes.push_back({value, *spelling});
            // A numbered list comes with no entries loaded, so whether its key still stands is
            // unknown here and every change counts as possibly gone. For texts, a spelling that no
            // entry holds exactly would be refused by the declared reference.
            goneSpelled = goneSpelled || stored.reading.byNumber()
                       || !list.entries.value(textKeyOf(*spelling)).contains(*spelling);
        }
    if (changes.isEmpty())
        return 0;
    const ScannedReference& reference = stored.reference;
    // Only a reference found in the schema is set aside; restoring one that was not declared would
    // add a new constraint.
    const bool setAside = goneSpelled && declared.contains(referenceKeyOf(reference.table, reference.column));
    const SqlDialect& dialect = database.dialect();
    if (setAside)
        for (const QString& statement : dialect.referenceSetAsideStatements(reference.table, reference.column))
            database.exec(statement);
    int rewritten = 0;
    for (const auto& [value, spelling] : changes)
        rewritten += rewriteStoredKey(database, reference, value, spelling);
    // Restoring must follow the last write. It succeeds although gone keys remain: PostgreSQL adds
    // the constraint as NOT VALID, and SQLite's triggers check later writes only.
    if (setAside)
        for (const QString& statement : dialect.referenceRestoredStatements(reference.table, reference.column,
                                                                            reference.parentTable, reference.parentKey))
            database.exec(statement);
    return rewritten;
}

} // namespace

int rewriteStoredKey(Database& database, const ScannedReference& reference, const QString& stored, const QString& spelling)
{
    QVariantList params{spelling, stored};
    // The UPDATE gives its table no alias, so the column goes unprefixed; the values bind in the
    // order new spelling, old key, kind.
    const QString kind = kindCondition(reference, params, QString());
    const QString table = checkedIdentifier(reference.table);
    const QString column = checkedIdentifier(reference.column);
    try {
        // The statement gets its own nested transaction because PostgreSQL refuses everything
        // after a failed statement until that failure is rolled back, and the row-by-row attempt
        // below has to run.
        return runInTransaction(database, [&] {
            return database.execAffected(
                QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?%3").arg(table, column, kind), params);
        });
    } catch (const DbError&) {
    }
    const QString row = database.dialect().rowIdentity();
    QVariantList find{stored};
    const QString ofKind = kindCondition(reference, find);
    int rewritten = 0;
    // All row identities are read before the first write. PostgreSQL's ctid changes when its row
    // is updated, so each one serves for a single write and must not be kept.
    const QueryRows rows = database.readAll(
        QStringLiteral("SELECT r.%1 FROM %2 r WHERE r.%3 = ?%4").arg(row, table, column, ofKind), find);
    for (const QVariantList& found : rows.rows) {
        try {
            // Each row stands or falls alone: if one of three rows would break a unique key, the
            // other two are written and the result is 2.
            rewritten += runInTransaction(database, [&] {
                return database.execAffected(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, column, row),
                                             {spelling, found.value(0)});
            });
        } catch (const DbError&) {
        }
    }
    return rewritten;
}

int spellStoredKeysAsEntries(Database& database)
{
    return runInTransaction(database, [&] {
        // The text columns naming a list, by their list: a gone key is
        // spelled one way in all of them.
        QMap<QString, QVector<StoredValues>> byList;
        // The grouping key is lower-cased, so the table and key names are kept here as the
        // reference gives them, for use in the queries.
        QHash<QString, std::pair<QString, QString>> listKeys;
        for (const ScannedReference& reference : scannedReferences(database)) {
            const KeyReading reading =
                keyReadingOf(database, reference.table, reference.column, reference.parentTable, reference.parentKey);
            if (!reading.namingText)
                continue;
            const QString list = reference.parentTable.toLower();
            byList[list].push_back(storedValuesOf(database, reference, reading));
            listKeys.insert(list, {reference.parentTable, reference.parentKey});
        }
        QSet<QString> declared;
        // Built with the same referenceKeyOf that rewriteReference looks up with, so both sides
        // must go on using it.
        for (const DeclaredReference& reference : declaredReferences(database))
            declared.insert(referenceKeyOf(reference.table, reference.column));
        int rewritten = 0;
        for (auto list = byList.cbegin(); list != byList.cend(); ++list) {
            const auto& [table, key] = listKeys.value(list.key());
            // A numbered list needs no spellings, since respelled works those out from the digits
            // alone, and its entries are not queried.
            const bool textList = !list->isEmpty() && !list->constFirst().reading.byNumber();
            const ListSpellings spellings = textList ? spellingsOf(database, table, key, *list) : ListSpellings{};
            for (const StoredValues& stored : *list)
                rewritten += rewriteReference(database, stored, spellings, declared);
        }
        return rewritten;
    });
}

} // namespace db
