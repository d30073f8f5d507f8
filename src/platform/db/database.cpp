#include "platform/db/database.h"

#include "platform/db/file_access.h"
#include "platform/db/table_changes.h"

#include <QAtomicInt>
#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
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
        QSqlDatabase handle = QSqlDatabase::database(m_connectionName, false);
        if (handle.isOpen())
            handle.close();
    }
    m_retired.clear();
    m_announced.clear();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_transactionDepth = 0;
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
    const auto announced = std::exchange(m_announced, {});
    QStringList tables;
    for (const auto& [level, table] : announced)
        if (!tables.contains(table, Qt::CaseInsensitive))
            tables << table;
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

void Database::dropAnnouncementsAbove(int level)
{
    std::erase_if(m_announced, [level](const auto& entry) { return entry.first > level; });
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

// A write the database refused: a text too long is named by the one bound text
// that exceeds the column's limit, when exactly one does.
DbError refusedWrite(const QSqlError& failure, const QVariantList& params)
{
    DbError error = DbError::fromSql(failure);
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

QSqlQuery Database::exec(const QString& sql, const QVariantList& params)
{
    if (!isOpen())
        throw DbError::other(QStringLiteral("The database connection is not open."));
    QSqlQuery query(handle());
    query.setForwardOnly(true);
    if (params.isEmpty()) {
        if (!query.exec(sql))
            throw DbError::fromSql(query.lastError());
        return query;
    }
    if (!query.prepare(sql))
        throw DbError::fromSql(query.lastError());
    for (const QVariant& value : params)
        query.addBindValue(withoutNullCharacters(value));
    if (!query.exec())
        throw refusedWrite(query.lastError(), params);
    return query;
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    QSqlQuery query = exec(sql, params);
    if (query.next())
        return query.value(0);
    return QVariant();
}

int Database::execAffected(const QString& sql, const QVariantList& params)
{
    return exec(sql, params).numRowsAffected();
}

PreparedStatement Database::prepare(const QString& sql)
{
    if (!isOpen())
        throw DbError::other(QStringLiteral("The database connection is not open."));
    QSqlQuery query(handle());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw DbError::fromSql(query.lastError());
    return PreparedStatement(*this, std::move(query));
}

PreparedStatement::PreparedStatement(Database& database, QSqlQuery query)
    : m_database(&database), m_query(std::move(query))
{
}

PreparedStatement::PreparedStatement(PreparedStatement&& other) noexcept
    : m_database(std::exchange(other.m_database, nullptr)), m_query(std::move(other.m_query))
{
}

PreparedStatement::~PreparedStatement()
{
    if (m_database && m_database->transactionDepth() > 0)
        m_database->retire(std::move(m_query));
}

int PreparedStatement::exec(const QVariantList& params)
{
    for (qsizetype i = 0; i < params.size(); ++i)
        m_query.bindValue(int(i), withoutNullCharacters(params.at(i)));
    if (!m_query.exec())
        throw refusedWrite(m_query.lastError(), params);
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

int largestPlusOne(Database& database, const QString& table, const QString& column, qlonglong largest,
                   const QString& scopeColumn, const QVariant& scopeValue)
{
    const QString sql = QStringLiteral("SELECT max(%1) FROM %2").arg(checkedIdentifier(column), checkedIdentifier(table));
    const QVariant found = scopeColumn.isEmpty()
                               ? database.scalar(sql)
                               : database.scalar(sql + QStringLiteral(" WHERE %1 = ?").arg(checkedIdentifier(scopeColumn)),
                                                 {scopeValue});
    if (found.isNull())
        return 1;
    bool ok = false;
    const qlonglong current = found.toLongLong(&ok);
    const qlonglong limit = qMin(largest, qlonglong(std::numeric_limits<int>::max()));
    // Compared before adding, so the largest 64-bit value cannot wrap round.
    if (!ok || current >= limit)
        throw DbError::other(QStringLiteral("Overflow"));
    return int(current + 1);
}

} // namespace

void lockName(Database& database, const QString& name)
{
    if (database.transactionDepth() == 0)
        throw DbError::other(QStringLiteral("The lock on %1 must be taken inside a transaction.").arg(name));
    const QString statement = database.dialect().keyLock();
    if (!statement.isEmpty())
        database.exec(statement, {lockKeyOf(name)});
}

int nextId(Database& database, const QString& table, const QString& column, qlonglong largest)
{
    return nextId(database, table, column, largest, QString(), QVariant());
}

int nextId(Database& database, const QString& table, const QString& column, qlonglong largest,
           const QString& scopeColumn, const QVariant& scopeValue)
{
    if (database.transactionDepth() == 0)
        throw DbError::other(
            QStringLiteral("A new key of %1 must be taken inside the transaction that writes it.").arg(table));
    // One lock per table: ids of one table are taken one workstation at a time,
    // whatever the scope, which keeps the key set small and the rule simple.
    lockName(database, checkedIdentifier(table) + QLatin1Char('.') + checkedIdentifier(column));
    return largestPlusOne(database, table, column, largest, scopeColumn, scopeValue);
}

int claimShownId(Database& database, const QString& table, const QString& column, qlonglong largest, int shown)
{
    const int next = nextId(database, table, column, largest);
    if (shown >= next)
        return shown;
    const bool taken = database
                           .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                                       .arg(checkedIdentifier(table), checkedIdentifier(column)),
                                   {shown})
                           .isValid();
    return taken ? next : shown;
}

int proposedId(Database& database, const QString& table, const QString& column, qlonglong largest)
{
    return largestPlusOne(database, table, column, largest, QString(), QVariant());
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
