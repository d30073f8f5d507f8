#include "platform/db/code_references.h"

#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/stored_keys.h"

#include <QHash>
#include <QSet>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace db {

namespace {

struct Registry {
    QHash<QString, CodeTable> tables;
    QVector<CodeReference> references;
    // Kept by foreign keys of the schema; registered for their words.
    QVector<CodeReference> schemaReferences;
    // By table, and by "table.column" for the words of one reference.
    QHash<QString, RowWords> rowWords;
    // Every reference by "table.column", made when first asked for after a
    // registration: the registered one where the schema keeps the same column.
    std::optional<QHash<QString, CodeReference>> byColumn;
    // By table: what tells its entries apart.
    QHash<QString, QString> entryWords;
};

QString columnKey(const QString& table, const QString& column)
{
    return table.toLower() + QLatin1Char('.') + column.toLower();
}

Registry& registry()
{
    static Registry known;
    return known;
}

const CodeTable& knownCodeTable(const QString& table)
{
    const auto found = registry().tables.constFind(table.toLower());
    if (found == registry().tables.cend())
        throw DbError::other(QStringLiteral("The table %1 is not a registered list of codes.").arg(table));
    return found.value();
}

QString keyText(const QVariant& key)
{
    return key.toString().trimmed();
}

bool namesNoCode(const CodeTable& table, const QVariant& key)
{
    return key.isNull() || !key.isValid()
        || (table.noCode.isValid() && keyText(key) == keyText(table.noCode));
}

bool referencesTable(const CodeReference& reference, const QString& codeTable)
{
    return reference.codeTable.compare(codeTable, Qt::CaseInsensitive) == 0;
}

// Which of the references have a stored row naming the key, each true or
// false, read by one statement.
QVector<bool> namingReferences(Database& database, const QVector<CodeReference>& references, const QVariant& key)
{
    if (references.isEmpty())
        return {};
    const BoundQuery query = codeUsersQuery(database, references, key);
    const std::optional<QVariantList> row = database.firstRow(query.sql, query.params);
    QVector<bool> naming;
    for (qsizetype at = 0; at < references.size(); ++at)
        naming << (row && !row->value(at).isNull());
    return naming;
}

// Whether a row about to be written, of `columns` holding `values`, is of the
// kind whose rows name the reference's list.
bool rowOfKind(const CodeReference& reference, const QStringList& columns, const QVariantList& values)
{
    if (reference.kindColumn.isEmpty())
        return true;
    for (qsizetype at = 0; at < columns.size(); ++at)
        if (columns.at(at).compare(reference.kindColumn, Qt::CaseInsensitive) == 0)
            return values.value(at).toString().trimmed() == reference.kind.toString();
    return false;
}

// Every reference to the list, the registered ones first, in the order of
// registration.
QVector<CodeReference> referencesTo(const QString& codeTable)
{
    QVector<CodeReference> found;
    for (const QVector<CodeReference>* list : {&registry().references, &registry().schemaReferences})
        for (const CodeReference& reference : *list)
            if (referencesTable(reference, codeTable))
                found << reference;
    return found;
}

// The references, registered or kept by the schema, with a stored row
// naming the code, looked up in one statement whatever their number.
QVector<CodeReference> usersOf(Database& database, const QString& codeTable, const QVariant& key)
{
    const QVector<CodeReference> references = referencesTo(codeTable);
    const QVector<bool> naming = namingReferences(database, references, key);
    QVector<CodeReference> users;
    for (qsizetype at = 0; at < references.size(); ++at)
        if (naming.at(at))
            users << references.at(at);
    return users;
}

// The rows of one reference naming the code.
NamedRows namingRows(Database& database, const CodeReference& reference, const QVariant& key)
{
    const CodeTable& list = knownCodeTable(reference.codeTable);
    const KeyReading reading = keyReadingOf(database, reference.table, reference.column, list.table, list.keyColumn);
    QString where = QStringLiteral("r.%1 = ?").arg(checkedIdentifier(reference.column));
    QVariantList params{storedKeyOfEntry(reading, key)};
    if (!reference.kindColumn.isEmpty()) {
        where += QStringLiteral(" AND r.%1 = ?").arg(reference.kindColumn);
        params << reference.kind;
    }
    return {reference.table, reference.column, where, params};
}

// Whether a stored row of a registered reference names the code.
bool namedByStoredRows(Database& database, const QString& codeTable, const QVariant& key)
{
    QVector<CodeReference> registered;
    for (const CodeReference& reference : registry().references)
        if (referencesTable(reference, codeTable))
            registered << reference;
    const QVector<bool> naming = namingReferences(database, registered, key);
    return naming.contains(true);
}

// The key as the user sees it.
QString shownKey(const QVariant& key, const QString& words)
{
    return words.isEmpty() ? keyText(key) : QStringLiteral("\"%1\"").arg(words);
}

bool hasNumberKeys(Database& database, const CodeTable& table);

// Why a code the record of deleted codes holds is not stored, in the user's
// words; nothing for one it does not hold.
std::optional<QString> whyNotedCodeIsGone(Database& database, const CodeTable& table, const QVariant& key,
                                          const QString& words)
{
    // Deleted through the program since, or by an earlier release (noted at
    // the upgrade that found rows naming it), or named by rows the list of
    // rows naming deleted entries mended since. A note is read as rows naming
    // the code are (stored_keys.h), whoever wrote it: for a list of numbers
    // by the number it spells ('009 ' is 9), else without its trailing blanks
    // or regard to case, each through the notes' index of the list.
    QVariantList noted{table.table.toLower(), textKeyOf(keyText(key))};
    QString notedKey = textKeySql(database.dialect(), QStringLiteral("sCodeKey"));
    if (hasNumberKeys(database, table))
        if (const std::optional<qlonglong> number = numberSpelledBy(keyText(key))) {
            noted = {table.table.toLower(), *number};
            notedKey = numberSpelledSql(QStringLiteral("sCodeKey"));
        }
    if (const std::optional<QVariantList> deleted = database.firstRow(
            QStringLiteral("SELECT sCodeName, 0 FROM DeletedCodes WHERE sCodeTable = ? AND %1 = ? "
                           "UNION ALL SELECT NULL, 1 FROM EarlierGoneCodes WHERE sCodeTable = ? AND %1 = ? "
                           "UNION ALL SELECT NULL, 2 FROM MendedGoneCodes WHERE sCodeTable = ? AND %1 = ? "
                           "ORDER BY 2")
                .arg(notedKey),
            noted + noted + noted)) {
        const QString shown = shownKey(key, words);
        if (deleted->value(1).toInt() == 1)
            return QStringLiteral("The %1 %2 no longer exists").arg(table.words, shown);
        // Named by rows while no entry held it, until the list mended them.
        if (deleted->value(1).toInt() == 2)
            return QStringLiteral("The %1 %2 does not exist, and the rows that named it were given another or taken "
                                  "out in the list of rows naming deleted entries")
                .arg(table.words, shown);
        // The note says that the code went, not where: at this workstation
        // or another.
        const QString name = deleted->value(0).toString().trimmed();
        return name.isEmpty() || name == keyText(key)
                   ? QStringLiteral("The %1 %2 was deleted").arg(table.words, shown)
                   : QStringLiteral("The %1 \"%2\" was deleted").arg(table.words, name);
    }
    return std::nullopt;
}

// Why a code a save names is not stored, in the user's words.
QString whyCodeIsMissing(Database& database, const CodeTable& table, const QVariant& key, const QString& words)
{
    if (const std::optional<QString> gone = whyNotedCodeIsGone(database, table, key, words))
        return *gone;
    // Rows still naming it: it went under an earlier release, which deleted
    // codes that rows named.
    if (namedByStoredRows(database, table.table, key))
        return QStringLiteral("The %1 %2 no longer exists").arg(table.words, shownKey(key, words));
    return QStringLiteral("The %1 %2 does not exist").arg(table.words, shownKey(key, words));
}

// Whether the rows naming the list name its entries by whole numbers: its
// key column holds them, or holds texts of numbers that only columns of
// numbers name (a kitchen item's code). Keys asked of it are then compared
// as numbers, otherwise as texts are (stored_keys.h).
bool hasNumberKeys(Database& database, const CodeTable& table)
{
    // Asked at each code a save names: kept while the schema and the
    // registered references stand.
    const QString fact = QStringLiteral("numberKeys %1 %2").arg(table.table.toLower()).arg(codeReferences().size());
    if (const std::any* known = database.knownSchemaFact(fact))
        return std::any_cast<bool>(*known);
    bool numbers = true;
    if (isTextColumn(database, table.table, table.keyColumn)) {
        const QVector<CodeReference> references = referencesTo(table.table);
        numbers = !references.isEmpty()
                  && std::none_of(references.cbegin(), references.cend(), [&](const CodeReference& reference) {
                         return isTextColumn(database, reference.table, reference.column);
                     });
    }
    database.noteSchemaFact(fact, numbers);
    return numbers;
}

// The number a key asked of a list read by numbers names: a list keeping its
// numbers as texts (a kitchen item's code, '0012') is asked by any text of the
// number; a key asked of a list of numbers as text names the number only as
// rows store one ('7', never '007' or a text beyond 18 digits).
std::optional<qlonglong> numberAsked(Database& database, const CodeTable& table, const QVariant& key)
{
    if (key.typeId() != QMetaType::QString) {
        bool whole = false;
        const qlonglong number = key.toLongLong(&whole);
        return whole ? std::optional<qlonglong>(number) : std::nullopt;
    }
    return isTextColumn(database, table.table, table.keyColumn) ? numberSpelledBy(keyText(key))
                                                                  : storedNumberOf(keyText(key));
}

// The keys each list holds of those asked for, as askedKey gives them, read by
// one statement whatever the number of lists and keys: a key held as rows
// store it (stored_keys.h), searched through the list's key index.
std::map<const CodeTable*, QSet<QString>> storedKeys(Database& database,
                                                     const std::map<const CodeTable*, QVariantList>& keysOfTable)
{
    QStringList selects;
    QVariantList lists;
    std::vector<const CodeTable*> tables;
    for (const auto& [table, keys] : keysOfTable) {
        const QString index = QString::number(int(tables.size()));
        if (hasNumberKeys(database, *table)) {
            QList<qint64> numbers;
            for (const QVariant& key : keys)
                if (const std::optional<qlonglong> number = numberAsked(database, *table, key))
                    numbers << *number;
            if (numbers.isEmpty())
                continue;
            const KeyReading reading{false, isTextColumn(database, table->table, table->keyColumn)};
            selects << QStringLiteral("SELECT %1, CAST(k.n AS VARCHAR(30)) FROM %2 k WHERE EXISTS (SELECT 1 FROM %3 p "
                                      "WHERE %4 = k.n)")
                           .arg(index, database.dialect().numberList(), table->table,
                                entryKeySql(reading, QStringLiteral("p.") + table->keyColumn));
            lists << numberListValue(numbers);
        } else {
            QStringList texts;
            for (const QVariant& key : keys)
                texts << key.toString();
            selects << QStringLiteral("SELECT %1, k.t FROM %2 k WHERE EXISTS (SELECT 1 FROM %3 p WHERE p.%4 = k.t)")
                           .arg(index, database.dialect().textList(), table->table, checkedIdentifier(table->keyColumn));
            lists << textListValue(texts);
        }
        tables.push_back(table);
    }
    std::map<const CodeTable*, QSet<QString>> stored;
    if (selects.isEmpty())
        return stored;
    for (const QVariantList& row : database.readAll(selects.join(QStringLiteral(" UNION ALL ")), lists).rows)
        stored[tables.at(row.value(0).toInt())] << keyText(row.value(1));
    return stored;
}

// A key asked of storedKeys as it answers: a list read by numbers answers
// with the number.
QString askedKey(Database& database, const CodeTable& table, const QVariant& key)
{
    if (!hasNumberKeys(database, table))
        return keyText(key);
    const std::optional<qlonglong> number = numberAsked(database, table, key);
    return number ? QString::number(*number) : keyText(key);
}

// A code a save names, told from every other code: its list and its key
// without trailing blanks or regard to case. Its lock may be shared with
// other forms of the key (codeLockName).
QString codeIdentity(const QString& codeTable, const QVariant& key)
{
    return codeTable + QLatin1Char('.') + textKeyOf(keyText(key));
}

// Every code a save names once, with its list, so that its lock is taken
// shared (saves naming one code go on together; its deletion waits for them,
// and they for it) in the order of the locks' names.
using CodesByLock = std::map<QString, std::pair<const CodeTable*, QVariant>>;

CodesByLock codesByLock(const QVector<NamedCodes>& codes)
{
    CodesByLock named;
    for (const NamedCodes& group : codes) {
        const CodeTable& table = knownCodeTable(group.codeTable);
        for (const QVariant& key : group.keys)
            if (!namesNoCode(table, key))
                named.emplace(codeIdentity(table.table, key), std::make_pair(&table, key));
    }
    return named;
}

QStringList lockNamesOf(const CodesByLock& named)
{
    std::set<QString> locks;
    for (const auto& entry : named)
        locks.insert(codeLockName(entry.second.first->table, entry.second.second));
    return QStringList(locks.cbegin(), locks.cend());
}

void lockShared(Database& database, const CodesByLock& named)
{
    if (const QStringList locks = lockNamesOf(named); !locks.isEmpty())
        lockNamesShared(database, locks);
}

} // namespace

void registerCodeTable(const char* tableName, const char* keyColumn, const char* nameColumn, const char* words,
                       const QVariant& noCode)
{
    const CodeTable table{QLatin1String(tableName), QLatin1String(keyColumn), QLatin1String(nameColumn),
                          QLatin1String(words), noCode};
    checkedIdentifier(table.table);
    checkedIdentifier(table.keyColumn);
    checkedIdentifier(table.nameColumn);
    registry().tables.insert(table.table.toLower(), table);
}

void registerCodeReference(const char* table, const char* column, const char* codeTable, const char* users)
{
    registerCodeReferenceOfKind(table, column, codeTable, users, "", QVariant());
}

void registerCodeReferenceOfKind(const char* table, const char* column, const char* codeTable, const char* users,
                                 const char* kindColumn, const QVariant& kind)
{
    const CodeReference reference{QLatin1String(table), QLatin1String(column), QLatin1String(codeTable),
                                  QLatin1String(users), QLatin1String(kindColumn), kind};
    if (!reference.kindColumn.isEmpty())
        checkedIdentifier(reference.kindColumn);
    checkedIdentifier(reference.table);
    checkedIdentifier(reference.column);
    checkedIdentifier(reference.codeTable);
    QVector<CodeReference>& references = registry().references;
    const auto same = [&](const CodeReference& known) {
        return known.table.compare(reference.table, Qt::CaseInsensitive) == 0
            && known.column.compare(reference.column, Qt::CaseInsensitive) == 0;
    };
    // Registered again (a second start in one process), the reference is replaced.
    references.erase(std::remove_if(references.begin(), references.end(), same), references.end());
    references << reference;
    registry().byColumn.reset();
}

void registerReferenceRole(const char* table, const char* column, const char* role)
{
    bool found = false;
    for (QVector<CodeReference>* references : {&registry().references, &registry().schemaReferences})
        for (CodeReference& reference : *references)
            if (columnKey(reference.table, reference.column) == columnKey(QLatin1String(table), QLatin1String(column))) {
                reference.role = QLatin1String(role);
                found = true;
            }
    if (!found)
        throw DbError::other(QStringLiteral("No reference is registered on %1.%2.")
                                 .arg(QLatin1String(table), QLatin1String(column)));
    registry().byColumn.reset();
}

void registerSchemaReference(const char* table, const char* column, const char* codeTable, const char* users)
{
    const CodeReference reference{QLatin1String(table), QLatin1String(column), QLatin1String(codeTable),
                                  QLatin1String(users), QString(), QVariant()};
    checkedIdentifier(reference.table);
    checkedIdentifier(reference.column);
    checkedIdentifier(reference.codeTable);
    QVector<CodeReference>& references = registry().schemaReferences;
    const auto same = [&](const CodeReference& known) {
        return columnKey(known.table, known.column) == columnKey(reference.table, reference.column);
    };
    references.erase(std::remove_if(references.begin(), references.end(), same), references.end());
    references << reference;
    registry().byColumn.reset();
}

void registerRowWords(const char* table, const char* expression, RowWordsForm form, const char* window)
{
    registry().rowWords.insert(checkedIdentifier(QLatin1String(table)).toLower(),
                               RowWords{QLatin1String(expression), form, QLatin1String(window)});
}

void registerRowWordsOf(const char* table, const char* column, const char* expression, RowWordsForm form)
{
    const QString tableName = checkedIdentifier(QLatin1String(table));
    const QString window = registry().rowWords.value(tableName.toLower()).window;
    registry().rowWords.insert(columnKey(tableName, checkedIdentifier(QLatin1String(column))),
                               RowWords{QLatin1String(expression), form, window});
}

std::optional<RowWords> rowWordsOf(const QString& table, const QString& column)
{
    const QHash<QString, RowWords>& words = registry().rowWords;
    if (const auto found = words.constFind(columnKey(table, column)); found != words.cend())
        return found.value();
    if (const auto found = words.constFind(table.toLower()); found != words.cend())
        return found.value();
    return std::nullopt;
}

void registerEntryWords(const char* table, const QByteArray& expression)
{
    registry().entryWords.insert(checkedIdentifier(QLatin1String(table)).toLower(), QString::fromUtf8(expression));
}

std::optional<QString> entryWordsOf(const QString& table)
{
    const auto found = registry().entryWords.constFind(table.toLower());
    if (found == registry().entryWords.cend())
        return std::nullopt;
    return found.value();
}

std::optional<CodeTable> registeredCodeTable(const QString& table)
{
    const auto found = registry().tables.constFind(table.toLower());
    if (found == registry().tables.cend())
        return std::nullopt;
    return found.value();
}

QVector<CodeReference> codeReferences()
{
    return registry().references;
}

QVector<CodeReference> schemaReferences()
{
    return registry().schemaReferences;
}

std::optional<CodeReference> referenceOn(const QString& table, const QString& column)
{
    Registry& known = registry();
    if (!known.byColumn) {
        known.byColumn.emplace();
        for (const QVector<CodeReference>* list : {&known.references, &known.schemaReferences})
            for (const CodeReference& reference : *list)
                if (!known.byColumn->contains(columnKey(reference.table, reference.column)))
                    known.byColumn->insert(columnKey(reference.table, reference.column), reference);
    }
    if (const auto found = known.byColumn->constFind(columnKey(table, column)); found != known.byColumn->cend())
        return found.value();
    return std::nullopt;
}

std::optional<CodeReference> referenceOfForeignKey(const QString& constraintName)
{
    for (const QVector<CodeReference>* list : {&registry().references, &registry().schemaReferences})
        for (const CodeReference& reference : *list)
            if (QStringLiteral("fk_%1_%2")
                    .arg(reference.table, reference.column)
                    .compare(constraintName, Qt::CaseInsensitive)
                == 0)
                return reference;
    return std::nullopt;
}

QString codeLockName(const QString& codeTable, const QVariant& key)
{
    // One lock for every form a row may hold the key in: trailing blanks and
    // case do not count, nor noughts before digits, which name the number they
    // spell where a text names a numbered list ('009 ' and '9' for member of
    // staff 9). Two keys of a list of texts that differ only so ('007', '7')
    // share a lock: a save naming one waits for the other's deletion, no more.
    QString named = textKeyOf(keyText(key));
    if (spellsDigitsOnly(named))
        while (named.size() > 1 && named.startsWith(QLatin1Char('0')))
            named.remove(0, 1);
    return checkedIdentifier(codeTable) + QLatin1Char('.') + named;
}

void holdCodeForDeletion(Database& database, const QString& codeTable, const QVariant& key)
{
    // A program that writes rows naming the code without its lock (the one
    // filling fee tokens and receipts) holds the code's row until it commits,
    // through the reference the schema declares: waiting for that row lets
    // the search for its users see its rows, and the refusal name them. The
    // row is found as it stood before the lock was waited for; one stored by
    // whoever held the lock meanwhile is still kept by the schema's own
    // reference when the delete comes.
    const QString name = codeLockName(codeTable, key);
    if (const std::optional<CodeTable> table = registeredCodeTable(codeTable))
        lockNameThenRows(database, name, table->table, QStringLiteral("%1 = ?").arg(table->keyColumn), {key});
    else
        lockName(database, name);
}

void refuseCodeInUse(Database& database, const QString& codeTable, const QVariant& key)
{
    holdCodeForDeletion(database, codeTable, key);
    const QStringList users = codeUsersInWords(database, codeTable, key);
    if (users.isEmpty())
        return;
    const CodeTable& table = knownCodeTable(codeTable);
    const QString name = database
                             .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                         .arg(table.nameColumn, table.table, table.keyColumn),
                                     {key})
                             .toString()
                             .trimmed();
    throw CodeRefusal(QStringLiteral("The %1 \"%2\" is used by %3: it cannot be deleted.")
                          .arg(table.words, name.isEmpty() ? keyText(key) : name, users.join(QStringLiteral("; "))));
}

QStringList codeUsersInWords(Database& database, const QString& codeTable, const QVariant& key)
{
    // References whose rows are called alike (a pupil's placement and the
    // class a pupil stands in now) are one kind, with their rows together.
    QStringList kinds;
    QHash<QString, QVector<NamedRows>> rowsOfKind;
    for (const CodeReference& reference : usersOf(database, codeTable, key)) {
        if (!rowsOfKind.contains(reference.users))
            kinds << reference.users;
        rowsOfKind[reference.users] << namingRows(database, reference, key);
    }
    QStringList users;
    for (const QString& kind : kinds)
        users << rowsInWords(database, kind, rowsOfKind.value(kind));
    return users;
}

QString rowsInWords(Database& database, const QString& table, const QString& column, const QString& users,
                    const QString& where, const QVariantList& params)
{
    return rowsInWords(database, users, {NamedRows{table, column, where, params}});
}

namespace {

// "class subjects of GRADE 1, GRADE 2 and 4 more": the first names of the
// rows in name order, with how many names there are in all.
QString namedRowsInWords(const QString& users, RowWordsForm form, const QStringList& names, int allNames)
{
    QString list = names.join(QStringLiteral(", "));
    if (const int more = allNames - int(names.size()); more > 0)
        list += QStringLiteral(" and %1 more").arg(more);
    return form == RowWordsForm::Of ? QStringLiteral("%1 of %2").arg(users, list)
                                    : QStringLiteral("%1: %2").arg(users, list);
}

} // namespace

QString rowsInWords(Database& database, const QString& users, const QVector<NamedRows>& parts)
{
    QStringList selects;
    QVariantList params;
    std::optional<RowWordsForm> form;
    for (const NamedRows& part : parts) {
        const std::optional<RowWords> words = rowWordsOf(part.table, part.column);
        if (!words)
            continue;
        if (!form)
            form = words->form;
        selects << QStringLiteral("SELECT rtrim(%1) AS w FROM %2 r WHERE %3")
                       .arg(words->expression, checkedIdentifier(part.table), part.where);
        params += part.params;
    }
    if (selects.isEmpty())
        return users;
    // The distinct names in name order: the first three, with how many there are.
    const QueryRows named = database.readAll(
        QStringLiteral("SELECT w, count(*) OVER () FROM (SELECT DISTINCT w FROM (%1) u) d "
                       "WHERE w IS NOT NULL AND w <> '' ORDER BY %2 LIMIT 3")
            .arg(selects.join(QStringLiteral(" UNION ALL ")), database.dialect().nameOrder(QStringLiteral("w"))),
        params);
    if (named.rows.isEmpty())
        return users;
    QStringList names;
    for (const QVariantList& row : named.rows)
        names << row.value(0).toString();
    return namedRowsInWords(users, *form, names, named.rows.constFirst().value(1).toInt());
}

QHash<QString, QString> rowsInWordsByKey(Database& database, const QString& table, const QString& column,
                                         const QString& users, const QString& keyOfRow, const QString& where,
                                         const QVariantList& params)
{
    QHash<QString, QString> words;
    const std::optional<RowWords> rowWords = rowWordsOf(table, column);
    if (!rowWords)
        return words;
    // Each key's distinct names in name order: the first three, with how many there are.
    const QueryRows named = database.readAll(
        QStringLiteral("SELECT k, w, n FROM (SELECT k, w, row_number() OVER (PARTITION BY k ORDER BY %1) AS at, "
                       "count(*) OVER (PARTITION BY k) AS n FROM (SELECT DISTINCT %2 AS k, rtrim(%3) AS w "
                       "FROM %4 r WHERE %5) d WHERE w IS NOT NULL AND w <> '') x WHERE at <= 3 ORDER BY k, at")
            .arg(database.dialect().nameOrder(QStringLiteral("w")), keyOfRow, rowWords->expression,
                 checkedIdentifier(table), where),
        params);
    QString key;
    QStringList names;
    int allNames = 0;
    const auto told = [&] {
        if (!names.isEmpty())
            words.insert(key, namedRowsInWords(users, rowWords->form, names, allNames));
        names.clear();
    };
    for (const QVariantList& row : named.rows) {
        if (row.value(0).toString() != key) {
            told();
            key = row.value(0).toString();
            allNames = row.value(2).toInt();
        }
        names << row.value(1).toString();
    }
    told();
    return words;
}

QVariantList storedCodes(Database& database, const QString& table, const QString& column, const QString& where,
                         const QVariantList& params)
{
    QVariantList codes;
    const QString sql = QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3")
                            .arg(checkedIdentifier(column), checkedIdentifier(table), where);
    for (const QVariantList& row : database.readAll(sql, params).rows)
        codes << row.value(0);
    return codes;
}

BoundQuery codeUsersQuery(Database& database, const QVector<CodeReference>& references, const QVariant& key)
{
    // Each column is looked up for a range of the one key rather than for
    // the key: PostgreSQL plans a kept statement once for any key, and for
    // "column = key" among a few keys (a division, a term) it would read the
    // table until the first row of any key turned up, the whole table for a
    // key that nothing names; a range it takes for a narrow one, read from
    // the column's index.
    QStringList looks;
    QVariantList params;
    for (const CodeReference& reference : references) {
        const CodeTable& list = knownCodeTable(reference.codeTable);
        const KeyReading reading =
            keyReadingOf(database, reference.table, reference.column, list.table, list.keyColumn);
        // A key of numbers is bound as a 64-bit one: a number beyond a
        // column's range names none of its rows, never failing the look.
        const QString bound = reading.namingText ? QStringLiteral("?") : QStringLiteral("CAST(? AS BIGINT)");
        QString look = QStringLiteral("(SELECT 1 FROM %1 r WHERE r.%2 BETWEEN %3 AND %3")
                           .arg(reference.table, checkedIdentifier(reference.column), bound);
        const QVariant named = storedKeyOfEntry(reading, key);
        params << named << named;
        if (!reference.kindColumn.isEmpty()) {
            look += QStringLiteral(" AND r.%1 = ?").arg(reference.kindColumn);
            params << reference.kind;
        }
        looks << look + QStringLiteral(" LIMIT 1)");
    }
    return {QStringLiteral("SELECT ") + looks.join(QStringLiteral(", ")), params};
}

void refuseDeletedCodes(Database& database, const QVector<NamedCodes>& codes, const QString& notSaved)
{
    refuseDeletedCodes(database, codes, notSaved, KeptCodesReader());
}

void lockNamedCodes(Database& database, const QVector<NamedCodes>& codes)
{
    lockShared(database, codesByLock(codes));
}

QStringList codeLockNames(const QVector<NamedCodes>& codes)
{
    return lockNamesOf(codesByLock(codes));
}

void refuseDeletedCodes(Database& database, const QVector<NamedCodes>& codes, const QString& notSaved,
                        const KeptCodesReader& readKept)
{
    const CodesByLock named = codesByLock(codes);
    if (named.empty())
        return;
    lockShared(database, named);
    // One look for all the lists, whatever the number of codes named.
    std::map<const CodeTable*, QVariantList> keysOfTable;
    for (const auto& entry : named)
        keysOfTable[entry.second.first] << entry.second.second;
    const std::map<const CodeTable*, QSet<QString>> stored = storedKeys(database, keysOfTable);
    std::vector<std::pair<const CodeTable*, QVariant>> missing;
    for (const auto& [table, keys] : keysOfTable) {
        const auto found = stored.find(table);
        for (const QVariant& key : keys)
            if (found == stored.end() || !found->second.contains(askedKey(database, *table, key)))
                missing.emplace_back(table, key);
    }
    if (missing.empty())
        return;
    // A code the save's own stored rows hold already may stay as it stands.
    QSet<QString> kept;
    const auto keep = [&kept](const NamedCodes& group, const QVariantList& keys) {
        for (const QVariant& key : keys)
            kept.insert(codeIdentity(knownCodeTable(group.codeTable).table, key));
    };
    QHash<QString, QString> wordsOfKey;
    // The codes some group names that must name an entry; the others are
    // typed codes, refused only when the record of deleted codes holds them.
    QSet<QString> mustExist;
    for (const NamedCodes& group : codes) {
        keep(group, group.kept);
        const QString table = knownCodeTable(group.codeTable).table;
        for (auto words = group.keyWords.cbegin(); words != group.keyWords.cend(); ++words)
            wordsOfKey.insert(codeIdentity(table, words.key()), words.value());
        if (!group.mayNameNoEntry)
            for (const QVariant& key : group.keys)
                mustExist.insert(codeIdentity(table, key));
    }
    if (readKept) {
        const QVector<QVariantList> read = readKept();
        for (qsizetype at = 0; at < codes.size() && at < read.size(); ++at)
            keep(codes.at(at), read.at(at));
    }
    for (const auto& [table, key] : missing) {
        const QString lock = codeIdentity(table->table, key);
        if (kept.contains(lock))
            continue;
        if (mustExist.contains(lock))
            throw CodeRefusal(
                QStringLiteral("%1: %2").arg(whyCodeIsMissing(database, *table, key, wordsOfKey.value(lock)), notSaved));
        if (const std::optional<QString> gone = whyNotedCodeIsGone(database, *table, key, wordsOfKey.value(lock)))
            throw CodeRefusal(QStringLiteral("%1: %2").arg(*gone, notSaved));
    }
}

void tellWhyCodeIsMissing(Database& database, DbError& error)
{
    if (error.namedCodes().isEmpty() || database.transactionDepth() > 0)
        return;
    const std::optional<CodeReference> reference = referenceOfForeignKey(error.missingCodeReference());
    const std::optional<CodeTable> codes = reference ? registeredCodeTable(reference->codeTable) : std::nullopt;
    if (!codes)
        return;
    try {
        QVariantList keys;
        const bool numbers = hasNumberKeys(database, *codes);
        for (const QVariant& named : error.namedCodes()) {
            bool whole = false;
            const qlonglong number = named.toLongLong(&whole);
            keys << (numbers && whole ? QVariant(number) : named);
        }
        // Of several codes the statement named, the first its list does not hold.
        QSet<QString> stored;
        if (keys.size() > 1)
            stored = storedKeys(database, {{&*codes, keys}})[&*codes];
        const auto missing =
            std::find_if(keys.cbegin(), keys.cend(),
                         [&](const QVariant& key) { return !stored.contains(askedKey(database, *codes, key)); });
        if (missing == keys.cend())
            return;
        error.setMissingCodeWords(
            QStringLiteral("%1: nothing is saved.").arg(whyCodeIsMissing(database, *codes, *missing, QString())));
    } catch (const DbError&) {
        // The refusal stays in the words the database's text gives.
    }
}

QString deletionRefusalReason(const std::exception& error)
{
    if (const auto* refusal = dynamic_cast<const CodeRefusal*>(&error))
        return refusal->description();
    if (const auto* dbError = dynamic_cast<const DbError*>(&error); dbError && dbError->refersToRelatedRows())
        return dbError->refusal();
    return QString();
}

QVector<NamedCodes> codesOfRow(const QString& table, const QStringList& columns, const QVariantList& values,
                               const QVariantList& stored)
{
    QVector<NamedCodes> codes;
    for (const CodeReference& reference : registry().references) {
        if (reference.table.compare(table, Qt::CaseInsensitive) != 0 || !rowOfKind(reference, columns, values))
            continue;
        for (qsizetype at = 0; at < columns.size(); ++at)
            if (columns.at(at).compare(reference.column, Qt::CaseInsensitive) == 0)
                codes << NamedCodes{reference.codeTable, {values.value(at)},
                                    at < stored.size() ? QVariantList{stored.at(at)} : QVariantList{}};
    }
    return codes;
}

void refuseDeletedCodesOfRow(Database& database, const QString& table, const QStringList& columns,
                             const QVariantList& values, const QString& notSaved, const QVariantList& stored)
{
    if (const QVector<NamedCodes> codes = codesOfRow(table, columns, values, stored); !codes.isEmpty())
        refuseDeletedCodes(database, codes, notSaved);
}

void refuseDeletedCodesOfStoredRow(Database& database, const QString& table, const QStringList& columns,
                                   const QVariantList& values, const QString& notSaved, const QString& keyColumn,
                                   const QVariant& key)
{
    const auto registered = [&](const QString& column) {
        return std::any_of(registry().references.cbegin(), registry().references.cend(),
                           [&](const CodeReference& known) {
                               return columnKey(known.table, known.column) == columnKey(table, column);
                           });
    };
    if (std::none_of(columns.cbegin(), columns.cend(), registered))
        return;
    // The row is read once the codes are held: the list's mend of the row,
    // which holds a gone code's lock alone until it commits, has then either
    // given it another or not begun.
    lockNamedCodes(database, codesOfRow(table, columns, values));
    QStringList selected;
    for (const QString& column : columns)
        selected << checkedIdentifier(column);
    const std::optional<QVariantList> stored = database.firstRow(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(selected.join(QStringLiteral(", ")), checkedIdentifier(table), checkedIdentifier(keyColumn)),
        {key});
    refuseDeletedCodesOfRow(database, table, columns, values, notSaved, stored.value_or(QVariantList()));
}

} // namespace db
