#include "platform/db/database.h"

#include <QAtomicInt>
#include <QDate>
#include <QRegularExpression>
#include <QSqlError>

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
    if (!handle.open()) {
        const DbError error = DbError::fromSql(handle.lastError());
        handle = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw error;
    }
    m_dialect.prepareConnection(handle);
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
    QSqlDatabase::removeDatabase(m_connectionName);
    m_transactionDepth = 0;
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) && QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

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
        query.addBindValue(value);
    if (!query.exec())
        throw DbError::fromSql(query.lastError());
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
