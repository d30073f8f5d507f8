#include "platform/db/sql_dialect.h"

#include "platform/db/database.h"

#include <QDate>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <sqlite3.h>

namespace db {

const char* SqlDialect::qtDriverName() const
{
    return m_driver == Driver::SQLite ? "QSQLITE" : "QPSQL";
}

namespace {

// Dates are stored by SQLite as 'yyyy-MM-dd' text; the part wanted is read off it.
template <int Start, int Length>
void datePart(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QDate date = QDate::fromString(QString::fromUtf8(text).left(10), Qt::ISODate);
    if (!date.isValid()) {
        sqlite3_result_null(context);
        return;
    }
    if constexpr (Start == 0)
        sqlite3_result_int(context, date.year());
    else if constexpr (Start == 5)
        sqlite3_result_int(context, date.month());
    else
        sqlite3_result_int(context, date.day());
    (void)Length;
}

} // namespace

void SqlDialect::configureHandle(QSqlDatabase& handle, const ConnectionString& connection,
                                 const QString& baseDir) const
{
    if (m_driver == Driver::SQLite) {
        QString file = connection.database;
        if (file != QLatin1String(":memory:") && QDir::isRelativePath(file) && !baseDir.isEmpty())
            file = QDir(baseDir).filePath(file);
        handle.setDatabaseName(file);
        return;
    }
    handle.setHostName(connection.server);
    if (connection.port > 0)
        handle.setPort(connection.port);
    handle.setDatabaseName(connection.database);
    handle.setUserName(connection.user);
    handle.setPassword(connection.password);
}

void SqlDialect::prepareConnection(QSqlDatabase& handle) const
{
    if (m_driver == Driver::PostgreSQL) {
        QSqlQuery query(handle);
        if (!query.exec(QStringLiteral("SET client_min_messages TO WARNING")))
            throw DbError::fromSql(query.lastError());
        return;
    }
    const QVariant v = handle.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return;
    sqlite3* raw = *static_cast<sqlite3* const*>(v.data());
    if (!raw)
        return;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(raw, "year", 1, flags, nullptr, &datePart<0, 4>, nullptr, nullptr);
    sqlite3_create_function(raw, "month", 1, flags, nullptr, &datePart<5, 2>, nullptr, nullptr);
    sqlite3_create_function(raw, "day", 1, flags, nullptr, &datePart<8, 2>, nullptr, nullptr);
    sqlite3_busy_timeout(raw, 5000);
    sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
}

void SqlDialect::ensureDateFunctions(Database& database) const
{
    if (m_driver != Driver::PostgreSQL)
        return;
    const QVariant present = database.scalar(QStringLiteral(
        "SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
        "WHERE n.nspname = current_schema() AND p.proname IN ('year','month','day')"));
    if (present.toInt() >= 3)
        return;
    for (const char* part : {"year", "month", "day"}) {
        database.exec(QStringLiteral(
                          "CREATE OR REPLACE FUNCTION %1(d date) RETURNS integer LANGUAGE sql IMMUTABLE "
                          "AS 'SELECT CAST(EXTRACT(%2 FROM d) AS integer)'")
                          .arg(QLatin1String(part), QString::fromLatin1(part).toUpper()));
    }
}

QString SqlDialect::translateDdl(const QString& sql) const
{
    QString out = sql;
    out.replace(QLatin1String("{BLOB}"), m_driver == Driver::SQLite ? QLatin1String("BLOB") : QLatin1String("BYTEA"));
    return out;
}

QString SqlDialect::beginTransaction() const
{
    // IMMEDIATE takes SQLite's write lock at once, so two workstations saving at
    // the same moment wait for each other instead of failing half-way.
    return m_driver == Driver::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

QString SqlDialect::beginReadTransaction() const
{
    return m_driver == Driver::SQLite ? QStringLiteral("BEGIN DEFERRED") : QStringLiteral("BEGIN READ ONLY");
}

QString SqlDialect::exclusiveTableLock(const QString& table) const
{
    // SQLite's BEGIN IMMEDIATE has taken the write lock of the whole database.
    return m_driver == Driver::PostgreSQL
               ? QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(checkedIdentifier(table))
               : QString();
}

QString SqlDialect::keyLock() const
{
    // SQLite's BEGIN IMMEDIATE holds the write lock; no second writer gets this far.
    return m_driver == Driver::PostgreSQL ? QStringLiteral("SELECT pg_advisory_xact_lock(?)") : QString();
}

QString SqlDialect::transactionAliveCheck() const
{
    // PostgreSQL answers COMMIT of a transaction aborted by an earlier error with a
    // silent ROLLBACK; any statement in that state fails, so the loss is seen.
    return m_driver == Driver::PostgreSQL ? QStringLiteral("SELECT 1") : QString();
}

QString SqlDialect::nameOrder(const QString& expression, Qt::SortOrder order) const
{
    const bool descending = order == Qt::DescendingOrder;
    if (m_driver == Driver::SQLite) {
        // NOCASE folds A-Z only, whatever the build; BINARY then orders by code.
        const QString direction = descending ? QStringLiteral(" DESC") : QString();
        return QStringLiteral("(%1) COLLATE NOCASE%2, (%1) COLLATE BINARY%2").arg(expression, direction);
    }
    // Under the "C" collation lower() folds A-Z only and comparison is by code,
    // so neither depends on the database's or the column's collation.
    const QString direction = descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST");
    return QStringLiteral("lower((%1) COLLATE \"C\")%2, (%1) COLLATE \"C\"%2").arg(expression, direction);
}

} // namespace db
