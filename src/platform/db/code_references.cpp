#include "platform/db/code_references.h"

#include "platform/db/database.h"

#include <QHash>
#include <QSet>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace db {

namespace {

struct Registry {
    QHash<QString, CodeTable> tables;
    QVector<CodeReference> references;
};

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

// The registered references to the list, in the order of registration.
QVector<CodeReference> referencesTo(const QString& codeTable)
{
    QVector<CodeReference> references;
    for (const CodeReference& reference : registry().references)
        if (referencesTable(reference, codeTable))
            references << reference;
    return references;
}

// Which of the references have a stored row naming the key, each true or
// false, read by one statement.
QVector<bool> namingReferences(Database& database, const QVector<CodeReference>& references, const QVariant& key)
{
    if (references.isEmpty())
        return {};
    const BoundQuery query = codeUsersQuery(references, key);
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

// The first registered column with a stored row naming the code; none when
// no row names it.
std::optional<CodeReference> firstUser(Database& database, const QString& codeTable, const QVariant& key)
{
    const QVector<CodeReference> references = referencesTo(codeTable);
    const QVector<bool> naming = namingReferences(database, references, key);
    for (qsizetype at = 0; at < references.size(); ++at)
        if (naming.at(at))
            return references.at(at);
    return std::nullopt;
}

// Whether the list's key column holds whole numbers, read once from the
// schema: a list of keys is then bound as numbers, otherwise as texts.
bool hasNumberKeys(Database& database, const CodeTable& table)
{
    static std::mutex guard;
    static QHash<QString, bool> known;
    const QString name = table.table.toLower();
    {
        const std::lock_guard lock(guard);
        if (const auto found = known.constFind(name); found != known.cend())
            return found.value();
    }
    const QSqlQuery query =
        database.exec(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(table.keyColumn, table.table));
    const int type = query.record().field(0).metaType().id();
    const bool numbers = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Short
                      || type == QMetaType::UInt || type == QMetaType::ULongLong || type == QMetaType::UShort;
    const std::lock_guard lock(guard);
    known.insert(name, numbers);
    return numbers;
}

// The keys each list holds of those asked for, as keyText gives them, read
// by one statement whatever the number of lists and keys.
std::map<const CodeTable*, QSet<QString>> storedKeys(Database& database,
                                                     const std::map<const CodeTable*, QVariantList>& keysOfTable)
{
    QStringList selects;
    QVariantList lists;
    std::vector<const CodeTable*> tables;
    for (const auto& [table, keys] : keysOfTable) {
        const QString select = QStringLiteral("SELECT %1, CAST(%2 AS TEXT) FROM %3 WHERE %2 IN ")
                                   .arg(int(tables.size()))
                                   .arg(table->keyColumn, table->table);
        if (hasNumberKeys(database, *table)) {
            QList<qint64> numbers;
            for (const QVariant& key : keys) {
                bool whole = false;
                const qint64 number = keyText(key).toLongLong(&whole);
                // A key that is no whole number names no row of the list.
                if (whole)
                    numbers << number;
            }
            if (numbers.isEmpty())
                continue;
            selects << select + database.dialect().numberList();
            lists << numberListValue(numbers);
        } else {
            QStringList texts;
            for (const QVariant& key : keys)
                texts << key.toString();
            selects << select + database.dialect().textList();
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

std::optional<CodeReference> referenceOfForeignKey(const QString& constraintName)
{
    for (const CodeReference& reference : registry().references)
        if (QStringLiteral("fk_%1_%2").arg(reference.table, reference.column).compare(constraintName, Qt::CaseInsensitive)
            == 0)
            return reference;
    return std::nullopt;
}

QString codeLockName(const QString& codeTable, const QVariant& key)
{
    return checkedIdentifier(codeTable) + QLatin1Char('.') + keyText(key);
}

void holdCodeForDeletion(Database& database, const QString& codeTable, const QVariant& key)
{
    lockName(database, codeLockName(codeTable, key));
    // A program that writes rows naming the code without its lock (the one
    // filling fee tokens and receipts) holds the code's row until it commits,
    // through the reference the schema declares: waiting for that row lets
    // the search for its users see its rows, and the refusal name them.
    if (const std::optional<CodeTable> table = registeredCodeTable(codeTable)) {
        const QString rowLock = database.dialect().rowLock(
            QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table->table, table->keyColumn));
        if (!rowLock.isEmpty())
            database.firstRow(rowLock, {key});
    }
}

void refuseCodeInUse(Database& database, const QString& codeTable, const QVariant& key)
{
    holdCodeForDeletion(database, codeTable, key);
    const std::optional<CodeReference> user = firstUser(database, codeTable, key);
    if (!user)
        return;
    const CodeTable& table = knownCodeTable(codeTable);
    const QString name = database
                             .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                         .arg(table.nameColumn, table.table, table.keyColumn),
                                     {key})
                             .toString()
                             .trimmed();
    throw CodeRefusal(QStringLiteral("The %1 \"%2\" is used by %3: it cannot be deleted.")
                          .arg(table.words, name.isEmpty() ? keyText(key) : name, user->users));
}

QStringList codeUsers(Database& database, const QString& codeTable, const QVariant& key)
{
    const QVector<CodeReference> references = referencesTo(codeTable);
    const QVector<bool> naming = namingReferences(database, references, key);
    QStringList users;
    for (qsizetype at = 0; at < references.size(); ++at)
        if (naming.at(at) && !users.contains(references.at(at).users))
            users << references.at(at).users;
    return users;
}

BoundQuery codeUsersQuery(const QVector<CodeReference>& references, const QVariant& key)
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
        QString look = QStringLiteral("(SELECT 1 FROM %1 WHERE %2 BETWEEN ? AND ?").arg(reference.table, reference.column);
        params << key << key;
        if (!reference.kindColumn.isEmpty()) {
            look += QStringLiteral(" AND %1 = ?").arg(reference.kindColumn);
            params << reference.kind;
        }
        looks << look + QStringLiteral(" LIMIT 1)");
    }
    return {QStringLiteral("SELECT ") + looks.join(QStringLiteral(", ")), params};
}

void refuseDeletedCodes(Database& database, const QVector<NamedCodes>& codes, const QString& notSaved)
{
    // Every code once, its lock taken shared (saves naming one code go on
    // together; its deletion waits for them, and they for it), in the order
    // of the locks' names.
    std::map<QString, std::pair<const CodeTable*, QVariant>> named;
    for (const NamedCodes& group : codes) {
        const CodeTable& table = knownCodeTable(group.codeTable);
        for (const QVariant& key : group.keys)
            if (!namesNoCode(table, key))
                named.emplace(codeLockName(table.table, key), std::make_pair(&table, key));
    }
    if (named.empty())
        return;
    QStringList locks;
    for (const auto& entry : named)
        locks << entry.first;
    lockNamesShared(database, locks);
    // One look for all the lists, whatever the number of codes named.
    std::map<const CodeTable*, QVariantList> keysOfTable;
    for (const auto& entry : named)
        keysOfTable[entry.second.first] << entry.second.second;
    const std::map<const CodeTable*, QSet<QString>> stored = storedKeys(database, keysOfTable);
    for (const auto& [table, keys] : keysOfTable) {
        const auto found = stored.find(table);
        for (const QVariant& key : keys) {
            if (found != stored.end() && found->second.contains(keyText(key)))
                continue;
            // A code that stored rows still name went before its deletion was
            // refused while named: a row kept from then is saved again as it
            // stands. A code deleted meanwhile is named by no row, as its
            // deletion was refused while one did.
            if (!firstUser(database, table->table, key))
                throw CodeRefusal(QStringLiteral("The %1 %2 was deleted at another workstation: %3")
                                      .arg(table->words, keyText(key), notSaved));
        }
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

void refuseDeletedCodesOfRow(Database& database, const QString& table, const QStringList& columns,
                             const QVariantList& values, const QString& notSaved)
{
    QVector<NamedCodes> codes;
    for (const CodeReference& reference : registry().references) {
        if (reference.table.compare(table, Qt::CaseInsensitive) != 0 || !rowOfKind(reference, columns, values))
            continue;
        for (qsizetype at = 0; at < columns.size(); ++at)
            if (columns.at(at).compare(reference.column, Qt::CaseInsensitive) == 0)
                codes << NamedCodes{reference.codeTable, {values.value(at)}};
    }
    if (!codes.isEmpty())
        refuseDeletedCodes(database, codes, notSaved);
}

} // namespace db
