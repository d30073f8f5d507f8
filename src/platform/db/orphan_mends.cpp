#include "platform/db/orphan_mends.h"

#include "platform/db/code_references.h"
#include "platform/db/column_lengths.h"
#include "platform/db/database.h"
#include "platform/db/declared_references.h"
#include "platform/db/kept_repeats.h"
#include "platform/db/orphan_keys.h"
#include "platform/db/shown_entries.h"
#include "platform/db/stored_keys.h"
#include "platform/db/transaction.h"
#include "platform/db/unique_keys.h"

#include <QHash>

namespace db {

namespace {

QString mendKey(const QString& table, const QString& column)
{
    return table.toLower() + QLatin1Char('.') + column.toLower();
}

QHash<QString, OrphanMend>& mends()
{
    static QHash<QString, OrphanMend> registered;
    return registered;
}

QHash<QString, QString>& keptTables()
{
    static QHash<QString, QString> registered;
    return registered;
}

// The rows of the group a mend changes: those its mend narrows them to.
BoundQuery narrowed(BoundQuery rows, const QString& where)
{
    if (!where.isEmpty())
        rows.sql += QStringLiteral(" AND (%1)").arg(where);
    return rows;
}

// The list the group's rows name: its table, key column, the column that
// names an entry, and how one entry is called.
struct NamedList {
    QString table;
    QString keyColumn;
    QString nameColumn;
    QString words;
    bool registered = false;
};

// The reference the schema declares on the group's column, if any.
std::optional<DeclaredReference> declaredReferenceOf(Database& database, const OrphanRows& group)
{
    for (const DeclaredReference& reference : declaredReferences(database))
        if (mendKey(reference.table, reference.column) == mendKey(group.table, group.column))
            return reference;
    return std::nullopt;
}

NamedList namedListOf(Database& database, const OrphanRows& group)
{
    QString parent = group.parentTable;
    if (parent.isEmpty())
        if (const std::optional<CodeReference> reference = orphanReferenceOf(group))
            parent = reference->codeTable;
    if (const std::optional<CodeTable> list = registeredCodeTable(parent))
        return {list->table, list->keyColumn, list->nameColumn, list->words, true};
    if (const std::optional<DeclaredReference> reference = declaredReferenceOf(database, group))
        return {reference->parentTable, reference->parentKey, reference->parentKey,
                QStringLiteral("%1 row").arg(reference->parentTable), false};
    throw DbError::other(QStringLiteral("The rows of %1 (%2) name no known list.").arg(group.table, group.column));
}

OrphanMend mendOf(const OrphanRows& group)
{
    if (const std::optional<OrphanMend> mend = orphanMendOf(group.table, group.column))
        return *mend;
    return {};
}

// What a row naming none of the list holds, as the program writes it: the
// list's own key for none, or 0 (a blank for a column of text). Where the
// schema keeps the column, that key must be a row of the list (a group 0,
// "no group"), or else the column left empty; a column that must name an
// entry cannot be left naming none.
QVariant noneKey(Database& database, const OrphanRows& group, const NamedList& list)
{
    QVariant none = isTextColumn(database, group.table, group.column) ? QVariant(QStringLiteral("")) : QVariant(0);
    if (const std::optional<CodeTable> registered = registeredCodeTable(list.table);
        registered && registered->noCode.isValid())
        none = registered->noCode.typeId() == QMetaType::QString ? QVariant(QStringLiteral("") + registered->noCode.toString())
                                                                 : registered->noCode;
    if (!declaredReferenceOf(database, group))
        return none;
    if (database
            .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                        .arg(checkedIdentifier(list.table), checkedIdentifier(list.keyColumn)),
                    {none})
            .isValid())
        return none;
    return QVariant();
}

const QString kNothingChanged = QStringLiteral("nothing is changed.");

// The words a row left naming none keeps of the key it named: the key whole
// where the column holds it; else, for a key longer than any column keeps
// (stored before texts were held to their lengths), as much of it as the
// column holds, ending in dots that say it is cut.
QString keptWordsOfKey(const QString& table, const QString& column, const QString& key)
{
    static const QString cut = QStringLiteral("...");
    const QString words = key.trimmed();
    const int length = columnLength(table, column);
    if (length <= cut.size() || words.size() <= length)
        return words;
    return words.left(length - cut.size()) + cut;
}

// What the office may do instead of a change refused, among the routes the
// kind's mend offers ("Take that row out, or give them another"; the list's
// Take Out only where `takingOut`), the kind's window where the list offers
// none: a refusal names no other. A sentence of its own, ending with the
// refusal's closing words.
QString otherRoutes(const OrphanMend& mend, bool takingOut)
{
    QStringList routes;
    if (takingOut && mend.takeOut != OrphanTakeOut::Never)
        routes << QStringLiteral("Take that row out");
    if (mend.give)
        routes << QStringLiteral("give them another");
    if (routes.isEmpty() && !mend.window.isEmpty())
        routes << QStringLiteral("mend them in %1").arg(mend.window);
    const QString said = routes.isEmpty() ? kNothingChanged
                                          : routes.join(QStringLiteral(", or ")) + QStringLiteral(": ") + kNothingChanged;
    return said.front().toUpper() + said.mid(1);
}

// An entry as a refusal names it: its name in quotes, or its key.
QString entryInWords(Database& database, const NamedList& list, const QVariant& entry)
{
    const QString name = database
                             .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                         .arg(checkedIdentifier(list.nameColumn), checkedIdentifier(list.table),
                                              checkedIdentifier(list.keyColumn)),
                                     {entry})
                             .toString()
                             .trimmed();
    return name.isEmpty() ? QStringLiteral("%1 %2").arg(list.words, entry.toString().trimmed())
                          : QStringLiteral("%1 \"%2\"").arg(list.words, name);
}

// Rows naming a row that goes: the lines going with it are deleted, and any
// other row naming it refuses its going in words.
void clearTheWayFor(Database& database, const OrphanRows& group, const OrphanMend& mend, const BoundQuery& rows)
{
    const std::optional<CodeTable> own = registeredCodeTable(group.table);
    if (!own)
        return;
    const QString keysOfRows = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                   .arg(checkedIdentifier(own->keyColumn), checkedIdentifier(group.table), rows.sql);
    const QueryRows keys = database.readAll(keysOfRows, rows.params);
    // No line is added to a row going meanwhile.
    for (const QVariantList& row : keys.rows)
        holdCodeForDeletion(database, own->table, row.value(0));
    QVector<std::pair<QString, QString>> lines;
    for (const QString& named : mend.linesGoWith)
        if (named.contains(QLatin1Char('.')))
            lines.push_back({named.section(QLatin1Char('.'), 0, 0), named.section(QLatin1Char('.'), 1)});
    for (const CodeReference& reference : codeReferences() + schemaReferences())
        if (reference.codeTable.compare(own->table, Qt::CaseInsensitive) == 0
            && mend.linesGoWith.contains(reference.table, Qt::CaseInsensitive))
            lines.push_back({reference.table, reference.column});
    for (const auto& [table, column] : lines) {
        if (const std::optional<QString> holding = keptRowsOf(table))
            throw CodeRefusal(QStringLiteral("The lines of these rows hold %1, which are kept: they are not taken out "
                                             "here. %2")
                                  .arg(*holding, otherRoutes(mend, false)));
        database.exec(QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)")
                          .arg(checkedIdentifier(table), checkedIdentifier(column), keysOfRows),
                      rows.params);
        database.announceChange(table);
    }
    for (const QVariantList& row : keys.rows)
        refuseCodeInUse(database, own->table, row.value(0));
}

// The refusal of giving rows an entry that one of them would then repeat:
// names the rows holding it already where they are known.
CodeRefusal repeatRefusal(const OrphanMend& mend, const QString& users, const QString& entryWords,
                          const QString& holders = QString())
{
    if (holders.isEmpty())
        return CodeRefusal(QStringLiteral("The %1 cannot be given the %2: one of them would repeat a row that names it "
                                          "already. %3")
                               .arg(users, entryWords, otherRoutes(mend, true)));
    // Rows told by the same words as the group's (a teacher's subject in a
    // class, given a teacher who has it) are not named twice.
    if (holders == users)
        return CodeRefusal(QStringLiteral("The %1 cannot be given the %2: rows naming it say the same already, and a "
                                          "row would then stand twice. %3")
                               .arg(users, entryWords, otherRoutes(mend, true)));
    return CodeRefusal(QStringLiteral("The %1 cannot be given the %2: the %3 name it already, and a row would then "
                                      "stand twice. %4")
                           .arg(users, entryWords, holders, otherRoutes(mend, true)));
}

// The rows that a row of the group would repeat were it given `entry` (the
// rows `narrowing` keeps of it), as a unique key of the schema or the kind's
// identity columns tell, in words; nothing where none would.
std::optional<QString> rowsRepeatedBy(Database& database, const OrphanRows& group, const OrphanMend& mend,
                                      const QString& narrowing, const QVariant& entry)
{
    QVector<QStringList> keys;
    if (!mend.identity.isEmpty())
        keys << mend.identity;
    for (const QStringList& key : uniqueKeysOf(database, group.table))
        if (key.contains(group.column, Qt::CaseInsensitive))
            keys << key;
    if (keys.isEmpty())
        return std::nullopt;
    // The rows (r) holding the entry that a row of the group (g) would repeat.
    const BoundQuery given = narrowed(orphanGroupRows(database, group, QStringLiteral("g")), narrowing);
    const ReferenceKeys named = referenceKeysOfGroup(database, group);
    const QString entryHeld = QStringLiteral("r.%1 = ?").arg(checkedIdentifier(group.column));
    const QVariant entryKey = storedKeyOfEntry(named.reading, entry);
    QStringList repeated;
    QVariantList params;
    bool found = false;
    for (const QStringList& key : keys) {
        QStringList same;
        for (const QString& column : key)
            if (column.compare(group.column, Qt::CaseInsensitive) != 0)
                same << QStringLiteral("(r.%1 = g.%1 OR (r.%1 IS NULL AND g.%1 IS NULL))").arg(checkedIdentifier(column));
        const QString sameKey = same.isEmpty() ? QStringLiteral("1 = 1") : same.join(QStringLiteral(" AND "));
        repeated << QStringLiteral("EXISTS (SELECT 1 FROM %1 g WHERE %2 AND %3)")
                        .arg(checkedIdentifier(group.table), given.sql, sameKey);
        params += given.params;
        // Looked for from the group's rows, through the key's index: the
        // rows a school keeps are not read through for each mend.
        found = found
             || database
                    .scalar(QStringLiteral("SELECT 1 FROM %1 g JOIN %1 r ON %2 WHERE %3 AND %4 LIMIT 1")
                                .arg(checkedIdentifier(group.table), sameKey, given.sql, entryHeld),
                            given.params + QVariantList{entryKey})
                    .isValid();
    }
    if (!found)
        return std::nullopt;
    const QString holding = QStringLiteral("%1 AND (%2)").arg(entryHeld, repeated.join(QStringLiteral(" OR ")));
    params.prepend(entryKey);
    const std::optional<CodeReference> reference = orphanReferenceOf(group);
    return rowsInWords(database, group.table, group.column, reference ? reference->users : QStringLiteral("rows"),
                       holding, params);
}

// The refusal of a change of rows whose gone entry was made again since the
// list was read: they name an entry that stands, and the office is told which
// rows they are.
CodeRefusal existsAgainRefusal(Database& database, const NamedList& list, const OrphanRows& group)
{
    return CodeRefusal(QStringLiteral("The %1 %2 exists again, and the %3 name it: %4")
                           .arg(list.words, group.missingKey.trimmed(), orphanGroupInWords(database, group),
                                kNothingChanged));
}

// A gone key found since the upgrade, noted as mended: a save a window read
// before this change, naming the key as the rows did, is refused where its
// codes need name no entry, rather than writing the key back unlisted (those
// found at an upgrade are noted as gone already).
void noteMendedKey(Database& database, const NamedList& list, const OrphanRows& group)
{
    const QVariantList note{list.table.toLower(), group.missingKey};
    database.exec(QStringLiteral("INSERT INTO MendedGoneCodes (sCodeTable, sCodeKey) SELECT ?, ? WHERE NOT EXISTS "
                                 "(SELECT 1 FROM MendedGoneCodes WHERE sCodeTable = ? AND sCodeKey = ?)"),
                  note + note);
}

// Runs a change of the group's rows under the gone key's lock, turning a
// refusal of the database into the office's words.
template <typename Change>
int changeGroup(Database& database, const OrphanRows& group, const QString& noneLeft, Change&& change)
{
    return runInTransaction(database, [&] {
        // Two offices mending one group, or a save keeping the gone key
        // meanwhile, take turns.
        const NamedList list = namedListOf(database, group);
        lockName(database, codeLockName(list.table, group.missingKey));
        // Made again since the list was read (at another workstation), the
        // entry is theirs: the rows are mended.
        if (listHoldsKey(database, referenceKeysOfGroup(database, group), group.missingKey))
            throw existsAgainRefusal(database, list, group);
        const BoundQuery rows = orphanGroupRows(database, group);
        const int changed = change(rows);
        if (changed > 0 && !group.earlier)
            noteMendedKey(database, list, group);
        if (changed == 0) {
            const bool left = database
                                  .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                                              .arg(checkedIdentifier(group.table), rows.sql),
                                          rows.params)
                                  .isValid();
            // Another workstation mended them first, or none of them is one
            // the mend changes.
            throw CodeRefusal(left ? QStringLiteral("%1: %2").arg(noneLeft, kNothingChanged)
                                   : QStringLiteral("These rows were mended at another workstation meanwhile: %1")
                                         .arg(kNothingChanged));
        }
        database.announceChange(group.table);
        // Last, under the list's lock: a scan at the same moment waits for
        // this change, or this count waits for the scan's list. The rows
        // taken out with the group's, and those its kind's check wrote, may
        // have been other groups' rows.
        relistOrphanGroups(database, group);
        return changed;
    });
}

} // namespace

std::optional<CodeReference> orphanReferenceOf(const OrphanRows& group)
{
    return referenceOn(group.table, group.column);
}

namespace {

// What the group's rows are called: "class subjects", "pupils' placements (current class)".
QString usersOfGroup(const OrphanRows& group)
{
    const std::optional<CodeReference> reference = orphanReferenceOf(group);
    QString users = reference ? reference->users : QStringLiteral("%1 rows (%2)").arg(group.table, group.column);
    if (reference && !reference->role.isEmpty())
        users += QStringLiteral(" (%1)").arg(reference->role);
    return users;
}

} // namespace

QString orphanGroupInWords(Database& database, const OrphanRows& group)
{
    const BoundQuery rows = orphanGroupRows(database, group, QStringLiteral("r"));
    return rowsInWords(database, group.table, group.column, usersOfGroup(group), rows.sql, rows.params);
}

QVector<QString> orphanGroupsInWords(Database& database, const QVector<OrphanRows>& groups)
{
    QVector<QString> words(groups.size());
    QVector<bool> told(groups.size(), false);
    for (const ListedReference& listed : groupsByReference(database, groups)) {
        if (!hasListedKeys(listed))
            continue;
        const OrphanRows& first = groups.at(listed.placesOfKey.cbegin().value().constFirst());
        const QString users = usersOfGroup(first);
        const BoundQuery rows = rowsOfListedKeys(database, listed);
        const QHash<QString, QString> byKey = rowsInWordsByKey(database, first.table, first.column, users,
                                                               listed.keys.named, rows.sql, rows.params);
        for (auto key = listed.placesOfKey.cbegin(); key != listed.placesOfKey.cend(); ++key)
            for (const qsizetype at : key.value()) {
                words[at] = byKey.value(key.key(), users);
                told[at] = true;
            }
    }
    // The rest one by one: groups of a reference no longer looked through.
    for (qsizetype at = 0; at < groups.size(); ++at)
        if (!told.at(at))
            words[at] = orphanGroupInWords(database, groups.at(at));
    return words;
}

namespace {

OrphanMend listMend(bool give, OrphanTakeOut takeOut, int rank)
{
    OrphanMend mend;
    mend.give = give;
    mend.takeOut = takeOut;
    mend.rank = rank;
    return mend;
}

} // namespace

OrphanMend givenOrDeleted(int rank)
{
    return listMend(true, OrphanTakeOut::DeleteRows, rank);
}

OrphanMend givenOrCleared(int rank)
{
    return listMend(true, OrphanTakeOut::ClearKey, rank);
}

OrphanMend givenOnly(int rank)
{
    return listMend(true, OrphanTakeOut::Never, rank);
}

OrphanMend deletedOnly(int rank)
{
    return listMend(false, OrphanTakeOut::DeleteRows, rank);
}

void registerOrphanMend(const char* table, const char* column, const OrphanMend& mend)
{
    mends().insert(mendKey(checkedIdentifier(QLatin1String(table)),
                           QLatin1String(column) == QLatin1String("*") ? QStringLiteral("*")
                                                                       : checkedIdentifier(QLatin1String(column))),
                   mend);
}

QHash<QString, OrphanMend> registeredOrphanMends()
{
    return mends();
}

void registerKeptRows(const char* table, const char* holding)
{
    keptTables().insert(checkedIdentifier(QLatin1String(table)).toLower(), QString::fromUtf8(holding));
}

std::optional<QString> keptRowsOf(const QString& table)
{
    if (const auto found = keptTables().constFind(table.toLower()); found != keptTables().cend())
        return found.value();
    return std::nullopt;
}

QHash<QString, QString> registeredKeptRows()
{
    return keptTables();
}

std::optional<OrphanMend> orphanMendOf(const QString& table, const QString& column)
{
    if (const auto found = mends().constFind(mendKey(table, column)); found != mends().cend())
        return found.value();
    if (const auto found = mends().constFind(mendKey(table, QStringLiteral("*"))); found != mends().cend())
        return found.value();
    return std::nullopt;
}

BoundQuery orphanGroupRows(Database& database, const OrphanRows& group, const QString& alias)
{
    BoundQuery rows = groupRowsOf(database, referenceKeysOfGroup(database, group), group, alias);
    if (const std::optional<CodeReference> reference = orphanReferenceOf(group); reference && !reference->kindColumn.isEmpty()) {
        rows.sql += QStringLiteral(" AND %1%2 = ?")
                        .arg(alias.isEmpty() ? QString() : alias + QLatin1Char('.'),
                             checkedIdentifier(reference->kindColumn));
        rows.params << reference->kind;
    }
    return rows;
}

QVector<OrphanEntry> orphanEntries(Database& database, const OrphanRows& group)
{
    const NamedList list = namedListOf(database, group);
    const QString name = QStringLiteral("rtrim(CAST(r.%1 AS VARCHAR(200)))").arg(checkedIdentifier(list.nameColumn));
    const OrphanMend mend = mendOf(group);
    const BoundQuery offered = mend.offered ? mend.offered(database, group) : BoundQuery{};
    // Entries of one name are told apart by the list's own words where it
    // registers them, else by their keys.
    const std::optional<QString> apart = entryWordsOf(list.table);
    const QueryRows rows = database.readAll(
        QStringLiteral("SELECT r.%1, %2, %3 FROM %4 r%6 ORDER BY %5, r.%1")
            .arg(checkedIdentifier(list.keyColumn), name, apart ? *apart : QStringLiteral("NULL"),
                 checkedIdentifier(list.table), database.dialect().nameOrder(name),
                 offered.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + offered.sql),
        offered.params);
    QVector<OrphanEntry> entries;
    entries.reserve(rows.rows.size());
    QHash<QString, int> named;
    // The group's own key, made again meanwhile, is no other entry: given it,
    // the rows would repeat themselves.
    const ReferenceKeys keys = referenceKeysOfGroup(database, group);
    const QVariant gone = searchedKeyOf(keys, group.missingKey);
    for (const QVariantList& row : rows.rows) {
        if (gone.isValid() && storedKeyOfEntry(keys.reading, row.value(0)).toString() == gone.toString())
            continue;
        const QString key = row.value(0).toString().trimmed();
        const QString words = row.value(1).toString().trimmed();
        const QString told = row.value(2).toString().trimmed();
        entries.push_back({row.value(0),
                           words.isEmpty() || words == key ? key
                           : !apart                        ? QStringLiteral("%1 (%2)").arg(words, key)
                           : told.isEmpty()                ? words
                                                           : QStringLiteral("%1 (%2)").arg(words, told),
                           words.isEmpty() ? key : words});
        ++named[entries.constLast().words];
    }
    // Told alike even so: the key tells them apart.
    for (OrphanEntry& entry : entries)
        if (named.value(entry.words) > 1)
            entry.words = QStringLiteral("%1 (%2)").arg(entry.words, entry.key.toString().trimmed());
    return entries;
}

QString orphanEntryInWords(Database& database, const OrphanRows& group, const QVariant& entry)
{
    return entryInWords(database, namedListOf(database, group), entry);
}

namespace {

QString noneLeftToGiveOf(Database& database, const OrphanRows& group, const OrphanMend& mend)
{
    return mend.noneLeftToGive.isEmpty()
               ? QStringLiteral("None of these rows can be given another entry here now")
               : QString(mend.noneLeftToGive)
                     .arg(QStringLiteral("%1 %2").arg(namedListOf(database, group).words, group.missingKey.trimmed()));
}

// The rows of the group a give changes: those its kind narrows them to, and
// of them the one chosen where the kind gives one row at a time.
BoundQuery givenRows(const BoundQuery& groupRows, const OrphanMend& mend, const QVariant& row)
{
    BoundQuery rows = narrowed(groupRows, mend.givesRowsWhere);
    if (row.isValid() && !mend.givesOneRowBy.isEmpty()) {
        rows.sql += QStringLiteral(" AND %1 = ?").arg(checkedIdentifier(mend.givesOneRowBy));
        rows.params << row;
    }
    return rows;
}

// How Take Out mends a kept repeat, for the words of a refusal.
QString repeatTakeOutInWords(const KeptRepeat& repeat)
{
    return repeat.deleted ? QStringLiteral("deletes these repeats, the rows stored once staying as they are")
                          : QStringLiteral("joins each to the row it repeats, keeping all it holds");
}

CodeRefusal repeatNotGivenRefusal(Database& database, const OrphanRows& group, const KeptRepeat& repeat)
{
    return CodeRefusal(QStringLiteral("The %1 name the %2 %3 in another form, and so repeat rows stored once: they "
                                      "are not given another entry. Take them out here, which %4: %5")
                           .arg(orphanGroupInWords(database, group), namedListOf(database, group).words,
                                repeat.spelling, repeatTakeOutInWords(repeat), kNothingChanged));
}

// Rows an upgrade kept in another form of a standing entry's key, because
// written as the entry spells it each would repeat a row stored once: the
// repeats deleted where a window of the program deletes such rows, else
// joined to the rows they repeat; a row of the group repeating none (written
// so since) is written in the entry's spelling, as the upgrade writes keys.
int takeOutRepeats(Database& database, const OrphanRows& group, const OrphanMend& mend)
{
    const QString noneLeft = QStringLiteral("None of these rows can be taken out here now");
    return changeGroup(database, group, noneLeft, [&](const BoundQuery& rows) {
        // Read again under the gone key's lock: the entry they name may have
        // been renamed meanwhile.
        const std::optional<KeptRepeat> repeat = keptRepeatOf(database, group);
        if (!repeat)
            throw CodeRefusal(QStringLiteral("The entry these rows name was changed at another workstation "
                                             "meanwhile: %1")
                                  .arg(kNothingChanged));
        const NamedList list = namedListOf(database, group);
        // The entry stays while its repeats are taken out.
        if (list.registered)
            refuseDeletedCodes(database, {NamedCodes{list.table, {repeat->entry}}}, kNothingChanged);
        const QString table = checkedIdentifier(group.table);
        const BoundQuery twin = twinExistsCondition(database, group, *repeat);
        const QString alone = twin.sql.isEmpty() ? rows.sql : QStringLiteral("%1 AND NOT %2").arg(rows.sql, twin.sql);
        int changed = database.execAffected(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(table, checkedIdentifier(group.column), alone),
            QVariantList{repeat->spelling} + rows.params + twin.params);
        if (twin.sql.isEmpty())
            return changed;
        const BoundQuery repeats{QStringLiteral("%1 AND %2").arg(rows.sql, twin.sql), rows.params + twin.params};
        if (!repeat->deleted)
            return changed + joinKeptRepeats(database, group, *repeat, repeats);
        if (mend.check)
            mend.check(database, {group, repeats, QVariant()});
        clearTheWayFor(database, group, mend, repeats);
        return changed
             + database.execAffected(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, repeats.sql), repeats.params);
    });
}

} // namespace

QString noneLeftToGive(Database& database, const OrphanRows& group)
{
    return QStringLiteral("%1: %2").arg(noneLeftToGiveOf(database, group, mendOf(group)), kNothingChanged);
}

QVector<OrphanEntry> orphanRowsToChoose(Database& database, const OrphanRows& group)
{
    const OrphanMend mend = mendOf(group);
    if (mend.givesOneRowBy.isEmpty() || !mend.rowsToChoose)
        return {};
    return mend.rowsToChoose(database, narrowed(orphanGroupRows(database, group), mend.givesRowsWhere));
}

int orphanRowsChangedBy(Database& database, const OrphanRows& group, bool giving)
{
    const OrphanMend mend = mendOf(group);
    // Repeats are never given another entry, and taken out all of them.
    const bool repeats = keptRepeatOf(database, group).has_value();
    if (repeats && giving)
        return 0;
    const BoundQuery rows = narrowed(orphanGroupRows(database, group),
                                     repeats ? QString() : giving ? mend.givesRowsWhere : mend.takesOutRowsWhere);
    return database
        .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(checkedIdentifier(group.table), rows.sql),
                rows.params)
        .toInt();
}

int giveOrphanRows(Database& database, const OrphanRows& group, const QVariant& entry, const QVariant& row,
                   const QString& entryShownAs)
{
    const OrphanMend mend = mendOf(group);
    if (const std::optional<KeptRepeat> repeat = keptRepeatOf(database, group))
        throw repeatNotGivenRefusal(database, group, *repeat);
    if (!mend.give)
        throw CodeRefusal(mend.window.isEmpty()
                              ? QStringLiteral("These rows are not given another entry here: %1").arg(kNothingChanged)
                              : QStringLiteral("These rows are not given another entry here: mend them in %1.")
                                    .arg(mend.window));
    const QString noneLeft = noneLeftToGiveOf(database, group, mend);
    return changeGroup(database, group, noneLeft, [&](const BoundQuery& groupRows) {
        const BoundQuery rows = givenRows(groupRows, mend, row);
        const NamedList list = namedListOf(database, group);
        if (list.registered) {
            refuseDeletedCodes(database, {NamedCodes{list.table, {entry}}}, kNothingChanged);
            // The entry offered may have been deleted since and its number
            // given to a new one: the rows are not given what the office
            // did not choose.
            refuseReplacedEntries(database, {ShownEntry{list.table, entry, entryShownAs}}, kNothingChanged);
        } else if (!database
                      .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                                  .arg(checkedIdentifier(list.table), checkedIdentifier(list.keyColumn)),
                              {entry})
                      .isValid())
            throw CodeRefusal(QStringLiteral("The %1 %2 does not exist: %3").arg(list.words, entry.toString(), kNothingChanged));
        if (mend.check)
            mend.check(database, {group, rows, entry});
        // Read before the change: a refused statement ends what a server's
        // transaction may read.
        const QString users = orphanGroupInWords(database, group);
        const QString entryWords = entryInWords(database, list, entry);
        if (const std::optional<QString> holders = rowsRepeatedBy(database, group, mend, mend.givesRowsWhere, entry))
            throw repeatRefusal(mend, users, entryWords, *holders);
        // A column of text naming a list numbered by whole numbers (a staff
        // code) holds the number's digits.
        const QVariant value = isTextColumn(database, group.table, group.column) ? QVariant(entry.toString().trimmed())
                                                                                 : entry;
        try {
            return database.execAffected(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
                                             .arg(checkedIdentifier(group.table), checkedIdentifier(group.column),
                                                  rows.sql),
                                         QVariantList{value} + rows.params);
        } catch (const DbError& error) {
            if (error.kind() != DbError::Kind::DuplicateKey)
                throw;
            throw repeatRefusal(mend, users, entryWords);
        }
    });
}

int takeOutOrphanRows(Database& database, const OrphanRows& group)
{
    const OrphanMend mend = mendOf(group);
    if (keptRepeatOf(database, group))
        return takeOutRepeats(database, group, mend);
    const std::optional<QString> holding = keptRowsOf(group.table);
    if (mend.takeOut == OrphanTakeOut::Never) {
        if (holding)
            throw CodeRefusal(QStringLiteral("These rows hold %1, which are kept: they are given another entry, never "
                                             "taken out: %2")
                                  .arg(*holding, kNothingChanged));
        if (!mend.window.isEmpty())
            throw CodeRefusal(QStringLiteral("These rows are not taken out here: mend them in %1.").arg(mend.window));
        throw CodeRefusal(mend.give ? QStringLiteral("These rows are not taken out here; give them another entry: %1")
                                          .arg(kNothingChanged)
                                    : QStringLiteral("These rows are not taken out here: %1").arg(kNothingChanged));
    }
    if (mend.takeOut == OrphanTakeOut::DeleteRows && holding)
        throw CodeRefusal(QStringLiteral("These rows hold %1, which are kept: they are never deleted. %2")
                              .arg(*holding, otherRoutes(mend, false)));
    const QString noneLeft = QStringLiteral("None of these rows can be taken out here now");
    return changeGroup(database, group, noneLeft, [&](const BoundQuery& groupRows) {
        const BoundQuery rows = narrowed(groupRows, mend.takesOutRowsWhere);
        if (mend.check)
            mend.check(database, {group, rows, QVariant()});
        if (mend.takeOut == OrphanTakeOut::ClearKey) {
            const NamedList list = namedListOf(database, group);
            const QVariant none = noneKey(database, group, list);
            // Left naming none, a row may repeat one that names none already.
            if (none.isValid() && !none.isNull())
                if (const std::optional<QString> holders =
                        rowsRepeatedBy(database, group, mend, mend.takesOutRowsWhere, none))
                    throw CodeRefusal(QStringLiteral("The %1 cannot be left naming no %2: the %3 name none already, "
                                                     "and a row would then stand twice. %4")
                                          .arg(orphanGroupInWords(database, group), list.words, *holders,
                                               otherRoutes(mend, false)));
            QString cleared = checkedIdentifier(group.column) + QStringLiteral(" = ?");
            QVariantList values{none};
            if (!mend.keptWordsColumn.isEmpty()) {
                cleared += QStringLiteral(", %1 = ?").arg(checkedIdentifier(mend.keptWordsColumn));
                values << keptWordsOfKey(group.table, mend.keptWordsColumn, group.missingKey);
            }
            for (const QString& column : mend.clearedWith)
                cleared += QStringLiteral(", %1 = NULL").arg(checkedIdentifier(column));
            return database.execAffected(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                             .arg(checkedIdentifier(group.table), cleared, rows.sql),
                                         values + rows.params);
        }
        clearTheWayFor(database, group, mend, rows);
        try {
            return database.execAffected(
                QStringLiteral("DELETE FROM %1 WHERE %2").arg(checkedIdentifier(group.table), rows.sql), rows.params);
        } catch (const DbError& error) {
            // Rows the schema keeps naming these refuse their going.
            if (!error.refersToRelatedRows())
                throw;
            throw CodeRefusal(deletionRefusalReason(error));
        }
    });
}

} // namespace db
