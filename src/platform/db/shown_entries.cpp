#include "platform/db/shown_entries.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/name_key.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/stored_keys.h"

#include <QHash>
#include <QStringList>
#include <map>
#include <optional>

namespace db {

namespace {

// The entries of one list shown by the same words, read by one select of the
// statement.
struct ShownGroup {
    CodeTable list;
    QString wordsSql;
    bool textKeys = false;
    // A registered list, whose entries' locks are taken here.
    bool registered = true;
    QList<qint64> numbers;
    QStringList texts;
};

QString shownKeyText(const QVariant& key)
{
    return key.toString().trimmed();
}

// The words compare as names do: "Top  Supplies " is "TOP SUPPLIES".
bool sameShownWords(const QString& stored, const QString& shown)
{
    const QString storedWords = stored.trimmed();
    const QString shownWords = shown.trimmed();
    // Most often the words stand as they were shown; folding them, as names
    // compare, is the cost of a save of thousands of lines.
    return storedWords == shownWords || nameKey(storedWords) == nameKey(shownWords);
}

// Whether the entry shown is one a window compares: a key naming an entry,
// shown by words other than the key itself and other than a gone entry's.
bool isComparedEntry(const CodeTable& list, const ShownEntry& entry)
{
    if (entry.key.isNull() || !entry.key.isValid() || entry.words.trimmed().isEmpty())
        return false;
    if (list.noCode.isValid() && shownKeyText(entry.key) == shownKeyText(list.noCode))
        return false;
    if (entry.wordsSql.isEmpty() && list.nameColumn.compare(list.keyColumn, Qt::CaseInsensitive) == 0)
        return false;
    return !keyOfGoneCodeName(list.table, entry.words.trimmed()).has_value();
}

// The key an entry of the group is read and told by, as the statement gives it back.
std::optional<QString> readShownKey(ShownGroup& group, const QVariant& key)
{
    if (group.textKeys) {
        const QString text = key.toString();
        group.texts << text;
        return text;
    }
    bool whole = false;
    const qlonglong number = key.toLongLong(&whole);
    if (!whole)
        return std::nullopt; // names no entry of a list numbered by whole numbers
    group.numbers << number;
    return QString::number(number);
}

// The name the record of deleted codes holds of the last entry deleted under
// the key (empty when it noted none), or nothing when no deletion of the key
// is noted.
std::optional<QString> nameOfDeletedEntry(Database& database, const CodeTable& list, const QVariant& key)
{
    const std::optional<QVariantList> noted = database.firstRow(
        QStringLiteral("SELECT COALESCE(sCodeName, '') FROM DeletedCodes WHERE sCodeTable = ? AND %1 = ?")
            .arg(textKeySql(database.dialect(), QStringLiteral("sCodeKey"))),
        {list.table.toLower(), textKeyOf(shownKeyText(key))});
    if (!noted)
        return std::nullopt;
    return noted->value(0).toString().trimmed();
}

QString capitalisedWords(const QString& words)
{
    return words.isEmpty() ? words : words.at(0).toUpper() + words.mid(1);
}

// The entries a save compares, by their group (list and words), each with
// the key the statement reading them gives back.
struct ShownRead {
    std::map<QString, ShownGroup> groups;
    QVector<std::pair<QString, QString>> readAs;
    QVector<const ShownEntry*> shown;
};

ShownRead shownRead(Database& database, const QVector<ShownEntry>& entries)
{
    ShownRead read;
    // A save of many lines names few lists: each is looked up once.
    QHash<QString, std::optional<CodeTable>> registered;
    for (const ShownEntry& entry : entries) {
        auto known = registered.constFind(entry.codeTable);
        if (!entry.list && known == registered.cend())
            known = registered.insert(entry.codeTable, registeredCodeTable(entry.codeTable));
        const std::optional<CodeTable>& list = entry.list ? entry.list : known.value();
        if (!list)
            throw DbError::other(QStringLiteral("The table %1 is not a registered list of codes.").arg(entry.codeTable));
        if (!isComparedEntry(*list, entry))
            continue;
        const QString groupKey = list->table.toLower() + QLatin1Char('\n') + entry.wordsSql;
        auto found = read.groups.find(groupKey);
        if (found == read.groups.end())
            found = read.groups
                        .emplace(groupKey, ShownGroup{*list, entry.wordsSql,
                                                      isTextColumn(database, list->table, list->keyColumn),
                                                      !entry.list.has_value(), {}, {}})
                        .first;
        if (const std::optional<QString> key = readShownKey(found->second, entry.key)) {
            read.readAs << std::make_pair(groupKey, *key);
            read.shown << &entry;
        }
    }
    return read;
}

// One statement for every group: each entry's words as they stand now, NULL
// for a key no entry holds, and the group's index; each key looked up through
// its list's key index, whatever the number of keys.
BoundQuery wordsQuery(Database& database, const ShownRead& read)
{
    QStringList parts;
    QVariantList lists;
    int index = 0;
    for (const auto& [groupKey, group] : read.groups) {
        const QString words = group.wordsSql.isEmpty()
                                  ? QStringLiteral("e.") + checkedIdentifier(group.list.nameColumn)
                                  : group.wordsSql;
        const QString lookUp = QStringLiteral("(SELECT COALESCE(%1, '') FROM %2 e WHERE e.%3 = %4)")
                                   .arg(words, checkedIdentifier(group.list.table),
                                        checkedIdentifier(group.list.keyColumn),
                                        group.textKeys ? QStringLiteral("k.t") : QStringLiteral("k.n"));
        if (group.textKeys) {
            parts << QStringLiteral("SELECT %1 AS g, k.t AS k, %2 AS w FROM %3 k")
                         .arg(QString::number(index), lookUp, database.dialect().textList());
            lists << textListValue(group.texts);
        } else {
            parts << QStringLiteral("SELECT %1 AS g, CAST(k.n AS VARCHAR(30)) AS k, %2 AS w FROM %3 k")
                         .arg(QString::number(index), lookUp, database.dialect().numberList());
            lists << numberListValue(group.numbers);
        }
        ++index;
    }
    return {parts.join(QStringLiteral(" UNION ALL ")), lists};
}

} // namespace

QVector<ShownEntry> shownEntriesOfRow(const QStringList& columns, const QVariantList& values,
                                      const ShownChoices& chosen)
{
    QVector<ShownEntry> entries;
    if (chosen.isEmpty())
        return entries;
    for (qsizetype at = 0; at < columns.size() && at < values.size(); ++at) {
        const auto choice = chosen.constFind(columns.at(at).toLower());
        if (choice == chosen.cend() || choice->words.trimmed().isEmpty())
            continue;
        const QVariant& value = values.at(at);
        if (value.isNull() || shownKeyText(value) != shownKeyText(choice->key))
            continue;
        if (!registeredCodeTable(choice->codeTable))
            continue;
        entries << ShownEntry{choice->codeTable, value, choice->words};
    }
    return entries;
}

BoundQuery shownWordsQuery(Database& database, const QVector<ShownEntry>& entries)
{
    return wordsQuery(database, shownRead(database, entries));
}

void refuseReplacedEntries(Database& database, const QVector<ShownEntry>& entries, const QString& notSaved)
{
    const ShownRead read = shownRead(database, entries);
    if (read.shown.isEmpty())
        return;

    // The entries' locks first, in one statement: a deletion of one of them,
    // which takes its lock alone, has then either committed or not begun.
    QVector<NamedCodes> locked;
    for (const auto& [groupKey, group] : read.groups) {
        if (!group.registered)
            continue;
        NamedCodes codes{group.list.table, {}};
        for (const qint64 number : group.numbers)
            codes.keys << number;
        for (const QString& text : group.texts)
            codes.keys << text;
        locked << codes;
    }
    QStringList locks = codeLockNames(locked);
    for (const ShownEntry* entry : read.shown)
        if (!entry->lockName.isEmpty())
            locks << entry->lockName;
    if (!locks.isEmpty())
        lockNamesShared(database, locks);

    // Each group's words by key, the groups in the statement's order.
    QHash<QString, int> indexOfGroup;
    QVector<const CodeTable*> listOfGroup;
    for (const auto& [groupKey, group] : read.groups) {
        indexOfGroup.insert(groupKey, int(listOfGroup.size()));
        listOfGroup << &group.list;
    }
    const BoundQuery query = wordsQuery(database, read);
    QVector<QHash<QString, QString>> wordsNow(listOfGroup.size());
    for (const QVariantList& row : database.readAll(query.sql, query.params).rows)
        if (!row.value(2).isNull())
            wordsNow[row.value(0).toInt()].insert(row.value(1).toString(), row.value(2).toString().trimmed());

    const auto& shown = read.shown;
    const auto& readAs = read.readAs;
    for (qsizetype at = 0; at < shown.size(); ++at) {
        const ShownEntry& entry = *shown.at(at);
        const int group = indexOfGroup.value(readAs.at(at).first);
        const QHash<QString, QString>& wordsOfGroup = wordsNow.at(group);
        const auto now = wordsOfGroup.constFind(readAs.at(at).second);
        const CodeTable& list = *listOfGroup.at(group);
        // The entry shown by its name is gone: read under its lock, which a
        // new entry given its number never takes, so that only a
        // refusal here keeps the save from naming that new entry once it is
        // stored. (A gone entry a stored row keeps is shown by its gone
        // words, and passed over.)
        if (now == wordsOfGroup.cend() && !entry.goneRefusal.isEmpty())
            throw CodeRefusal(entry.goneRefusal);
        if (now == wordsOfGroup.cend())
            throw CodeRefusal(QStringLiteral("%1 %2, %3, was deleted after this window showed it. Choose the %4 again: %5")
                                  .arg(capitalisedWords(list.words), shownKeyText(entry.key), entry.words.simplified(),
                                       list.words, notSaved));
        if (sameShownWords(now.value(), entry.words))
            continue;
        // In the messages as names compare, a run of blanks as one.
        const QString shownWords = entry.words.simplified();
        // Other words under the same number: the entry renamed, unless an
        // entry of the words shown was deleted under it. Where the record of
        // deletions keeps other words than those shown (a short name), or
        // none, any deletion noted under the number may have been that one.
        const std::optional<QString> deleted = nameOfDeletedEntry(database, list, entry.key);
        if (!deleted)
            continue;
        const bool comparable = entry.wordsSql.isEmpty() && !deleted->isEmpty();
        if (comparable && !sameShownWords(*deleted, entry.words))
            continue;
        const QString why = comparable ? QStringLiteral(": %1 was deleted and its number given again").arg(shownWords)
                                       : QString();
        throw CodeRefusal(QStringLiteral("%1 %2 is now %3, no longer %4 as this window shows%5. Choose the %6 again: %7")
                              .arg(capitalisedWords(list.words), shownKeyText(entry.key), now.value().simplified(),
                                   shownWords, why, list.words, notSaved));
    }
}

void refuseReplacedEditedEntry(Database& database, const QString& table, const QVariant& key,
                               const QString& wordsRead, const QString& notSaved)
{
    const std::optional<CodeTable> list = registeredCodeTable(table);
    if (!list)
        return;
    // An entry gone and not made again is the update's to tell: it finds no row.
    lockNamedCodes(database, {NamedCodes{list->table, {key}}});
    if (!database
             .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                         .arg(checkedIdentifier(list->table), checkedIdentifier(list->keyColumn)),
                     {key})
             .isValid())
        return;
    refuseReplacedEntries(database, {ShownEntry{table, key, wordsRead}}, notSaved);
}

} // namespace db
