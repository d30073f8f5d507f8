#include "platform/db/database.h"
#include "platform/db/bound_columns.h"
#include "platform/db/code_references.h"
#include "platform/db/column_lengths.h"

#include "platform/db/file_access.h"
#include "platform/db/largest_number.h"
#include "platform/db/listed_key_notices.h"
#include "platform/db/table_changes.h"
#include "platform/db/write_check.h"

#include <QAtomicInt>
#include <QDate>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <utility>

namespace db {

namespace {
QAtomicInt g_connectionCounter;
}

Database::Database()
    : m_connectionName(QStringLiteral("school_%1").arg(g_connectionCounter.fetchAndAddRelaxed(1)))
{
}

Database::~Database()
{
    forgetColumnLengthsToRead(*this);
    close();
}

void Database::open(const ConnectionString& connection, const QString& baseDir)
{
    close();
    m_dialect = SqlDialect(connection.driver);
    QSqlDatabase handle = QSqlDatabase::addDatabase(QLatin1String(m_dialect.qtDriverName()), m_connectionName);
    m_dialect.configureHandle(handle, connection, baseDir);
    // SQLite creates the file on opening and its companions on the first
    // statements; they get no access for other users, and the companions of an
    // existing file take that file's access.
    const QString file = connection.driver == Driver::SQLite && handle.databaseName() != QLatin1String(":memory:")
                             ? handle.databaseName()
                             : QString();
    const bool creating = !file.isEmpty() && !QFileInfo::exists(file);
    const PrivateFileCreation privateFiles;
    if (!handle.open()) {
        const DbError error = DbError::fromSql(handle.lastError());
        handle = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw error;
    }
    m_dialect.prepareConnection(handle);
    m_listedKeyNoted = false;
    watchListedKeyNotes(handle, &m_listedKeyNoted);
    if (creating) {
        withholdFromOthers(file);
        for (const QString& companion : sqliteCompanionFiles(file))
            withholdFromOthers(companion);
    }
}

void Database::close()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        // The kept statements are freed while the connection can still free them.
        m_kept.clear();
        forgetSchemaFacts();
        m_retired.clear();
        QSqlDatabase handle = QSqlDatabase::database(m_connectionName, false);
        if (handle.isOpen())
            handle.close();
    }
    m_announced.clear();
    m_listCountedThrough = 0;
    m_afterCommit.clear();
    m_heldLocks.clear();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_transactionDepth = 0;
    m_statementsPrepared = 0;
    m_statementsRun = 0;
}

void Database::retire(QSqlQuery&& query)
{
    query.finish();
    m_retired.push_back(std::move(query));
}

void Database::transactionEnded()
{
    if (m_transactionDepth != 0)
        return;
    m_retired.clear();
    m_heldLocks.clear();
    m_listedKeysTakenInTransaction = false;
    if (std::exchange(m_schemaChangedInTransaction, false))
        forgetSchemaFacts();
    for (auto& entry : std::exchange(m_afterCommit, {}))
        entry.second();
    const QStringList tables = announcedTables();
    m_announced.clear();
    m_listCountedThrough = 0;
    for (const QString& table : tables)
        TableChanges::instance().announce(table);
}

void Database::announceChange(const QString& table)
{
    if (m_transactionDepth == 0)
        TableChanges::instance().announce(table);
    else
        m_announced.emplace_back(m_transactionDepth, table);
}

QStringList Database::announcedTables() const
{
    QStringList tables;
    for (const auto& entry : m_announced)
        if (!tables.contains(entry.second, Qt::CaseInsensitive))
            tables << entry.second;
    return tables;
}

QStringList Database::tablesAnnouncedSinceListCounted() const
{
    QStringList tables;
    for (std::size_t at = m_listCountedThrough; at < m_announced.size(); ++at)
        if (!tables.contains(m_announced.at(at).second, Qt::CaseInsensitive))
            tables << m_announced.at(at).second;
    return tables;
}

void Database::noteListCounted()
{
    m_listCountedThrough = m_announced.size();
    m_listCountedDepth = m_transactionDepth;
}

bool Database::listedKeysMayWait()
{
    if (m_listedKeyNoted || driver() != Driver::PostgreSQL)
        return m_listedKeyNoted;
    const bool heard = allServerMessagesHeard(handle());
    return m_listedKeyNoted || !heard;
}

void Database::noteListedKeysTaken()
{
    m_listedKeyNoted = false;
    m_listedKeysTakenInTransaction = m_transactionDepth > 0;
}

void Database::afterCommit(std::function<void()> work)
{
    if (m_transactionDepth == 0)
        work();
    else
        m_afterCommit.emplace_back(m_transactionDepth, std::move(work));
}

void Database::dropAnnouncementsAbove(int level)
{
    // What a rolled-back take emptied the record of is back in it.
    if (m_listedKeysTakenInTransaction)
        m_listedKeyNoted = true;
    std::erase_if(m_announced, [level](const auto& entry) { return entry.first > level; });
    if (m_listCountedDepth > level)
        m_listCountedThrough = 0;
    m_listCountedThrough = std::min(m_listCountedThrough, m_announced.size());
    std::erase_if(m_afterCommit, [level](const auto& entry) { return entry.first > level; });
    std::erase_if(m_heldLocks, [level](const HeldLock& held) { return held.depth > level; });
}

bool Database::holdsLock(qint64 key, bool shared) const
{
    return std::any_of(m_heldLocks.cbegin(), m_heldLocks.cend(),
                       [&](const HeldLock& held) { return held.key == key && (shared || !held.shared); });
}

void Database::noteLockHeld(qint64 key, bool shared)
{
    if (m_transactionDepth > 0 && !holdsLock(key, shared))
        m_heldLocks.push_back({m_transactionDepth, key, shared});
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) && QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

namespace {

// The codes a row refused by a reference named: PostgreSQL tells the missing
// one ("Key (nsubjectid)=(7) is not present"), SQLite's triggers do not, and
// the statement's own values are read instead.
QVariantList namedCodesOf(const DbError& error, const QString& sql, const QVariantList& params)
{
    const QString name = error.missingCodeReference();
    if (name.isEmpty())
        return {};
    static const QRegularExpression told(QStringLiteral("Key \\(([^),]+)\\)=\\((.*)\\) is not present in table"));
    if (const QRegularExpressionMatch found = told.match(error.description()); found.hasMatch())
        return {found.captured(2).trimmed()};
    const std::optional<CodeReference> reference = referenceOfForeignKey(name);
    return reference ? writtenValuesOfColumn(sql, params, reference->table, reference->column) : QVariantList{};
}

// A write the database refused: a text too long is named by the one bound text
// that exceeds the column's limit, when exactly one does; a code a reference
// did not find, by its key, and outside a transaction by why it is missing.
DbError refusedWrite(Database* database, const QSqlError& failure, const QString& sql, const QVariantList& params)
{
    DbError error = DbError::fromSql(failure);
    error.setNamedCodes(namedCodesOf(error, sql, params));
    if (database)
        tellWhyCodeIsMissing(*database, error);
    const int limit = error.lengthLimit();
    if (limit < 0)
        return error;
    QStringList longer;
    for (const QVariant& value : params) {
        if (value.typeId() != QMetaType::QString)
            continue;
        const QString text = value.toString();
        if (text.toUcs4().size() > limit && !longer.contains(text))
            longer << text;
    }
    if (longer.size() == 1)
        error.setRefusedText(longer.first());
    return error;
}

// A null character ends a text in PostgreSQL's statements and cannot be stored
// there; no text box means one. Texts reach both databases without it, so the
// two store the same and a stray one typed or pasted never fails a statement.
QVariant withoutNullCharacters(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    QString text = value.toString();
    if (!text.contains(QChar(0)))
        return value;
    text.remove(QChar(0));
    return text;
}

} // namespace

namespace {

// The most statements one connection keeps prepared; the least recently used
// one is let go beyond it.
constexpr std::size_t kKeptStatementLimit = 256;

bool changesSchema(const QString& sql)
{
    // A search path set anew names other tables by the same names.
    static const QRegularExpression definition(QStringLiteral("^\\s*(CREATE|ALTER|DROP|SET\\s+search_path)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    return definition.match(sql).hasMatch();
}

bool returnsRows(const QString& sql)
{
    static const QRegularExpression query(QStringLiteral("^\\s*\\(*\\s*(SELECT|WITH|VALUES|PRAGMA)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return query.match(sql).hasMatch();
}

// Copies of a QSqlQuery share its one statement: the kept statement and the
// one handed to the caller are the same.
QSqlQuery sharedStatement(const QSqlQuery& query)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return QSqlQuery(query);
    QT_WARNING_POP
}

// A caller may still read this one's rows: running it again would move the
// caller's rows under it.
bool rowsStillRead(const QSqlQuery& query)
{
    return query.isActive() && query.isSelect() && query.at() != QSql::AfterLastRow;
}

} // namespace

void Database::letGo(QSqlQuery&& query)
{
    // Freed once the transaction has ended, as PreparedStatement's are.
    if (m_transactionDepth > 0)
        m_retired.push_back(std::move(query));
}

void Database::forgetPreparedStatements()
{
    for (auto& [sql, kept] : m_kept)
        letGo(std::move(kept.query));
    m_kept.clear();
    forgetSchemaFacts();
    if (m_transactionDepth > 0)
        m_schemaChangedInTransaction = true;
}

void Database::forgetSchemaFacts()
{
    m_textColumns.clear();
    m_schemaFacts.clear();
}

std::optional<bool> Database::knownTextColumn(const QString& tableDotColumn) const
{
    if (const auto found = m_textColumns.find(tableDotColumn); found != m_textColumns.end())
        return found->second;
    return std::nullopt;
}

void Database::noteTextColumn(const QString& tableDotColumn, bool text)
{
    m_textColumns[tableDotColumn] = text;
}

const std::any* Database::knownSchemaFact(const QString& name) const
{
    const auto found = m_schemaFacts.find(name);
    return found == m_schemaFacts.end() ? nullptr : &found->second;
}

void Database::noteSchemaFact(const QString& name, std::any fact)
{
    m_schemaFacts[name] = std::move(fact);
}

QSqlQuery Database::preparedStatement(const QString& sql, bool rowsReadHere)
{
    // On SQLite a statement whose rows are left unread holds its read snapshot
    // until it is reset; one handed to a caller who may stop reading part-way is
    // not kept there. Preparing costs no round trip on SQLite.
    const bool keep = m_dialect.driver() == Driver::PostgreSQL || rowsReadHere || !returnsRows(sql);
    if (keep) {
        if (const auto found = m_kept.find(sql); found != m_kept.end() && !rowsStillRead(found->second.query)) {
            found->second.lastUse = ++m_uses;
            return sharedStatement(found->second.query);
        }
    }
    QSqlQuery query(handle());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw DbError::fromSql(query.lastError());
    ++m_statementsPrepared;
    if (!keep)
        return query;
    if (const auto replaced = m_kept.find(sql); replaced != m_kept.end()) {
        letGo(std::move(replaced->second.query));
        m_kept.erase(replaced);
    } else if (m_kept.size() >= kKeptStatementLimit) {
        auto oldest = m_kept.begin();
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse)
                oldest = it;
        letGo(std::move(oldest->second.query));
        m_kept.erase(oldest);
    }
    m_kept.emplace(sql, KeptStatement{sharedStatement(query), ++m_uses});
    return query;
}

QSqlQuery Database::run(const QString& sql, const QVariantList& params, bool rowsReadHere, const std::source_location& at,
                        bool shapesTables)
{
    if (!isOpen())
        throw DbError::other(QStringLiteral("The database connection is not open."));
    if (m_transactionDepth == 0)
        noticeWriteOutsideTransaction(sql, at);
    noticeStatement(sql);
    ++m_statementsRun;
    if (params.isEmpty()) {
        QSqlQuery query(handle());
        query.setForwardOnly(true);
        if (!query.exec(sql))
            throw refusedWrite(this, query.lastError(), sql, params);
        if (shapesTables && changesSchema(sql))
            forgetPreparedStatements();
        return query;
    }
    QSqlQuery query = preparedStatement(sql, rowsReadHere);
    for (qsizetype i = 0; i < params.size(); ++i)
        query.bindValue(int(i), withoutNullCharacters(params.at(i)));
    if (!query.exec())
        throw refusedWrite(this, query.lastError(), sql, params);
    return query;
}

void Database::execTriggerDefinition(const QString& sql, std::source_location at)
{
    run(sql, {}, false, at, false);
}

QSqlQuery Database::exec(const QString& sql, const QVariantList& params, std::source_location at)
{
    return run(sql, params, false, at);
}

QVariant Database::scalar(const QString& sql, const QVariantList& params, std::source_location at)
{
    QSqlQuery query = run(sql, params, true, at);
    QVariant value;
    if (query.next())
        value = query.value(0);
    query.finish();
    return value;
}

QStringList Database::firstColumnTexts(const QString& sql, const QVariantList& params, std::source_location at)
{
    QSqlQuery query = exec(sql, params, at);
    QStringList texts;
    while (query.next())
        texts << query.value(0).toString();
    return texts;
}

int Database::execAffected(const QString& sql, const QVariantList& params, std::source_location at)
{
    QSqlQuery query = run(sql, params, true, at);
    const int affected = query.numRowsAffected();
    query.finish();
    return affected;
}

QSqlRecord QueryRows::record(int row) const
{
    QSqlRecord named;
    const QVariantList& values = rows.at(row);
    for (int column = 0; column < columns.size(); ++column) {
        QSqlField field(columns.at(column), values.at(column).metaType());
        field.setValue(values.at(column));
        named.append(field);
    }
    return named;
}

QueryRows Database::readAll(const QString& sql, const QVariantList& params, std::source_location at)
{
    QSqlQuery query = run(sql, params, true, at);
    QueryRows read;
    const QSqlRecord record = query.record();
    const int width = record.count();
    for (int i = 0; i < width; ++i)
        read.columns.append(record.fieldName(i));
    while (query.next()) {
        QVariantList row;
        row.reserve(width);
        for (int i = 0; i < width; ++i)
            row.append(query.value(i));
        read.rows.append(std::move(row));
    }
    query.finish();
    return read;
}

void Database::readEach(const QString& sql, const QVariantList& params,
                        const std::function<void(const QSqlQuery&)>& row, std::source_location at)
{
    QSqlQuery query = run(sql, params, true, at);
    while (query.next())
        row(query);
    query.finish();
}

std::optional<QVariantList> Database::firstRow(const QString& sql, const QVariantList& params, std::source_location at)
{
    QSqlQuery query = run(sql, params, true, at);
    if (!query.next())
        return std::nullopt;
    const int width = query.record().count();
    QVariantList row;
    row.reserve(width);
    for (int i = 0; i < width; ++i)
        row.append(query.value(i));
    query.finish();
    return row;
}

PreparedStatement Database::prepare(const QString& sql, std::source_location at)
{
    if (!isOpen())
        throw DbError::other(QStringLiteral("The database connection is not open."));
    return PreparedStatement(*this, preparedStatement(sql, false), at);
}

PreparedStatement::PreparedStatement(Database& database, QSqlQuery query, const std::source_location& preparedAt)
    : m_database(&database), m_query(std::move(query)), m_preparedAt(preparedAt)
{
}

PreparedStatement::PreparedStatement(PreparedStatement&& other) noexcept
    : m_database(std::exchange(other.m_database, nullptr)), m_query(std::move(other.m_query)),
      m_preparedAt(other.m_preparedAt)
{
}

PreparedStatement::~PreparedStatement()
{
    if (m_database && m_database->transactionDepth() > 0)
        m_database->retire(std::move(m_query));
}

int PreparedStatement::exec(const QVariantList& params)
{
    if (m_database && m_database->transactionDepth() == 0)
        noticeWriteOutsideTransaction(m_query.lastQuery(), m_preparedAt);
    noticeStatement(m_query.lastQuery());
    if (m_database)
        ++m_database->m_statementsRun;
    for (qsizetype i = 0; i < params.size(); ++i)
        m_query.bindValue(int(i), withoutNullCharacters(params.at(i)));
    if (!m_query.exec())
        throw refusedWrite(m_database, m_query.lastError(), m_query.lastQuery(), params);
    return m_query.numRowsAffected();
}

bool isIdentifier(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

QString checkedIdentifier(const QString& name)
{
    if (!isIdentifier(name))
        throw DbError::other(QStringLiteral("\"%1\" is not a valid table or column name.").arg(name));
    return name;
}

QString placeholders(qsizetype count)
{
    return QStringList(count, QStringLiteral("?")).join(QLatin1Char(','));
}

QString numberListValue(const QList<qint64>& numbers)
{
    QStringList texts;
    texts.reserve(numbers.size());
    for (const qint64 number : numbers)
        texts << QString::number(number);
    return QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString numberListValue(const QList<int>& numbers)
{
    return numberListValue(QList<qint64>(numbers.cbegin(), numbers.cend()));
}

QString textListValue(const QStringList& texts)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
}

namespace {

// A stable 64-bit key for a lock name (FNV-1a over its upper-case UTF-8 form):
// every program computes the same key, and names differing only in case, which
// the databases treat as one table, share it.
qint64 lockKeyOf(const QString& name)
{
    quint64 hash = 14695981039346656037ULL;
    for (const char byte : name.toUpper().toUtf8()) {
        hash ^= quint8(byte);
        hash *= 1099511628211ULL;
    }
    return qint64(hash);
}

// The largest key a caller takes: its columns and windows hold ints at most.
qlonglong limitOf(qlonglong largest)
{
    return qMin(largest, qlonglong(std::numeric_limits<int>::max()));
}

// The number after `found` (1 when there is none), refused with "Overflow"
// beyond `limit`.
qlonglong numberAfter(std::optional<qlonglong> found, qlonglong limit)
{
    if (!found)
        return 1;
    // Compared before adding, so the largest 64-bit value cannot wrap round.
    if (*found >= limit)
        throw DbError::other(QStringLiteral("Overflow"));
    return *found + 1;
}

// The largest number of the list held or named (largest_number.h) plus one.
qlonglong largestPlusOne(Database& database, const QString& table, const QString& column, qlonglong largest)
{
    const qlonglong limit = limitOf(largest);
    return numberAfter(largestHeldNumber(database, table, column, limit), limit);
}

// The largest value of the column plus one among the rows whose `scopeColumn`
// holds `scopeValue`: a serial number within one scope, which no row names alone.
qlonglong largestPlusOneWithin(Database& database, const QString& table, const QString& column, qlonglong largest,
                               const QString& scopeColumn, const QVariant& scopeValue)
{
    const QVariant found = database.scalar(QStringLiteral("SELECT max(%1) FROM %2 t WHERE %3 = ?")
                                               .arg(entryNumberSql(database, table, column, QStringLiteral("t")),
                                                    checkedIdentifier(table), checkedIdentifier(scopeColumn)),
                                           {scopeValue});
    if (found.isNull())
        return 1;
    bool ok = false;
    const qlonglong current = found.toLongLong(&ok);
    if (!ok)
        throw DbError::other(QStringLiteral("Overflow"));
    return numberAfter(current, limitOf(largest));
}

// One lock per table: ids of one table are taken one workstation at a time,
// whatever the scope, which keeps the key set small and the rule simple.
void lockKeys(Database& database, const QString& table, const QString& column)
{
    if (database.transactionDepth() == 0)
        throw DbError::other(
            QStringLiteral("A new key of %1 must be taken inside the transaction that writes it.").arg(table));
    lockName(database, checkedIdentifier(table) + QLatin1Char('.') + checkedIdentifier(column));
}

} // namespace

void lockName(Database& database, const QString& name)
{
    if (database.transactionDepth() == 0)
        throw DbError::other(QStringLiteral("The lock on %1 must be taken inside a transaction.").arg(name));
    const QString statement = database.dialect().keyLock();
    const qint64 key = lockKeyOf(name);
    if (statement.isEmpty() || database.holdsLock(key, false))
        return;
    database.scalar(statement, {key});
    database.noteLockHeld(key, false);
}

void lockNameThenRows(Database& database, const QString& name, const QString& table, const QString& condition,
                      const QVariantList& params)
{
    const QString statement = database.dialect().keyLockThenRowLock(checkedIdentifier(table), condition);
    if (statement.isEmpty()) {
        lockName(database, name);
        return;
    }
    if (database.transactionDepth() == 0)
        throw DbError::other(QStringLiteral("The lock on %1 must be taken inside a transaction.").arg(name));
    const qint64 key = lockKeyOf(name);
    database.readAll(statement, QVariantList{key} + params);
    database.noteLockHeld(key, false);
}

namespace {

// The locks not yet held, taken in the order given: a save that took the
// codes' locks before reading what it keeps is not sent them again.
void lockNamesWith(Database& database, const QStringList& names, const QString& statement, bool shared)
{
    if (database.transactionDepth() == 0)
        throw DbError::other(QStringLiteral("The locks on %1 must be taken inside a transaction.").arg(names.join(QStringLiteral(", "))));
    if (statement.isEmpty())
        return;
    QList<qint64> keys;
    keys.reserve(names.size());
    for (const QString& name : names)
        if (const qint64 key = lockKeyOf(name); !database.holdsLock(key, shared) && !keys.contains(key))
            keys << key;
    if (keys.isEmpty())
        return;
    database.scalar(statement, {numberListValue(keys)});
    for (const qint64 key : std::as_const(keys))
        database.noteLockHeld(key, shared);
}

} // namespace

void lockNames(Database& database, const QStringList& names)
{
    lockNamesWith(database, names, database.dialect().keyLocks(), false);
}

void lockNamesShared(Database& database, const QStringList& names)
{
    lockNamesWith(database, names, database.dialect().sharedKeyLocks(), true);
}

bool tryLockName(Database& database, const QString& name)
{
    if (database.transactionDepth() == 0)
        throw DbError::other(QStringLiteral("The lock on %1 must be taken inside a transaction.").arg(name));
    const QString statement = database.dialect().keyTryLock();
    const qint64 key = lockKeyOf(name);
    if (statement.isEmpty() || database.holdsLock(key, false))
        return true;
    if (!database.scalar(statement, {key}).toBool())
        return false;
    database.noteLockHeld(key, false);
    return true;
}

int nextUnheldId(Database& database, const QString& table, const QString& column, qlonglong largest)
{
    if (database.transactionDepth() == 0)
        throw DbError::other(
            QStringLiteral("A new key of %1 must be taken inside the transaction that writes it.").arg(table));
    const QString name = checkedIdentifier(table) + QLatin1Char('.') + checkedIdentifier(column) + QLatin1Char('.');
    // Where the transaction holds the write lock of the whole database, the largest plus one is free.
    if (database.dialect().keyTryLock().isEmpty())
        return int(largestPlusOne(database, table, column, largest));
    // A key another save holds is passed over; one stored (or named) by a save
    // that ended after the largest was read is found once its lock is ours.
    for (qlonglong key = largestPlusOne(database, table, column, largest);;) {
        if (!tryLockName(database, name + QString::number(key))) {
            key = numberAfter(key, limitOf(largest));
            continue;
        }
        const qlonglong now = largestPlusOne(database, table, column, largest);
        if (now <= key)
            return int(key);
        key = now;
    }
}

int nextId(Database& database, const QString& table, const QString& column, qlonglong largest)
{
    lockKeys(database, table, column);
    return int(largestPlusOne(database, table, column, largest));
}

int nextId(Database& database, const QString& table, const QString& column, qlonglong largest,
           const QString& scopeColumn, const QVariant& scopeValue)
{
    lockKeys(database, table, column);
    return int(largestPlusOneWithin(database, table, column, largest, scopeColumn, scopeValue));
}

int nextIdReplacing(Database& database, const QString& table, const QString& column, qlonglong largest, int replaced)
{
    lockKeys(database, table, column);
    const qlonglong limit = limitOf(largest);
    std::optional<qlonglong> found = largestHeldNumber(database, table, column, limit);
    // The row gives up its own number, whatever names it: where it held the
    // largest, the largest below it counts.
    if (found == replaced)
        found = largestHeldNumber(database, table, column, qlonglong(replaced) - 1);
    return int(numberAfter(found, limit));
}

QList<int> nextIds(Database& database, const QString& table, const QString& column, qlonglong largest, int count)
{
    lockKeys(database, table, column);
    QList<int> ids;
    if (count <= 0)
        return ids;
    // Every number above the largest is free.
    const qlonglong first = largestPlusOne(database, table, column, largest);
    if (first > limitOf(largest) - (count - 1))
        throw DbError::other(QStringLiteral("Overflow"));
    for (int k = 0; k < count; ++k)
        ids << int(first + k);
    return ids;
}

int claimShownId(Database& database, const QString& table, const QString& column, qlonglong largest, int shown)
{
    const int next = nextId(database, table, column, largest);
    if (shown == next)
        return shown;
    // A number no workstation showed gives way to the next; one above every
    // number held or named (the top one deleted since it was shown) is free.
    if (shown < 1 || shown > limitOf(largest))
        return next;
    if (shown > next)
        return shown;
    // Below the largest, one stored or named since it was shown gives way.
    return largestHeldNumber(database, table, column, shown) == shown ? next : shown;
}

int proposedId(Database& database, const QString& table, const QString& column, qlonglong largest)
{
    return int(largestPlusOne(database, table, column, largest));
}

void gatherStatistics(Database& database)
{
    if (const QString statement = database.dialect().gatherStatistics(); !statement.isEmpty())
        database.exec(statement);
}

void gatherStatistics(Database& database, const QStringList& tables)
{
    if (const QString statement = database.dialect().gatherStatistics(tables); !statement.isEmpty())
        database.exec(statement);
}

QString literalPrefixPattern(const QString& text)
{
    QString pattern = text;
    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    pattern.replace(QLatin1Char('%'), QLatin1String("\\%"));
    pattern.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return pattern + QLatin1Char('%');
}

QDate toDate(const QVariant& value)
{
    if (value.isNull())
        return QDate();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

} // namespace db
