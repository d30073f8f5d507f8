// What an upgrade looks at, on each database, to gather the planner's
// statistics of the tables it changed.
#include "platform/db/sql_dialect.h"

#include "platform/db/sqlite_copy.h"

#include <QSet>
#include <sqlite3.h>

namespace db {

namespace {

void noteWrittenTable(void* written, int, const char* database, const char* table, sqlite3_int64)
{
    // The temporary tables an upgrade keeps rows in meanwhile are no school's.
    if (qstrcmp(database, "main") == 0)
        static_cast<QSet<QString>*>(written)->insert(QString::fromUtf8(table).toLower());
}

} // namespace

QString SqlDialect::tableShapesQuery() const
{
    if (m_driver == Driver::SQLite)
        return QStringLiteral("SELECT lower(tbl_name), type || ' ' || name || ' ' || COALESCE(sql, '') "
                              "FROM sqlite_master WHERE type IN ('table', 'index') "
                              "AND tbl_name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY 1, 2");
    // With the rows the connection wrote to each table: the server keeps the
    // count for itself only between transactions, so within one it grows by
    // the rows the transaction writes.
    return QStringLiteral(
        "SELECT c.relname, 'column ' || a.attname || ' ' || format_type(a.atttypid, a.atttypmod) "
        "FROM pg_class c JOIN pg_namespace s ON s.oid = c.relnamespace JOIN pg_attribute a ON a.attrelid = c.oid "
        "WHERE s.nspname = current_schema() AND c.relkind IN ('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped "
        "UNION ALL SELECT c.relname, 'index ' || pg_get_indexdef(x.indexrelid) "
        "FROM pg_index x JOIN pg_class c ON c.oid = x.indrelid JOIN pg_namespace s ON s.oid = c.relnamespace "
        "WHERE s.nspname = current_schema() "
        "UNION ALL SELECT relname, 'rows written ' || (n_tup_ins + n_tup_upd + n_tup_del) "
        "FROM pg_stat_xact_user_tables WHERE schemaname = current_schema() ORDER BY 1, 2");
}

QStringList SqlDialect::gatherUpgradeStatistics(const QStringList& tables) const
{
    if (m_driver == Driver::PostgreSQL) {
        const QString statement = gatherStatistics(tables);
        return statement.isEmpty() ? QStringList() : QStringList{statement};
    }
    QStringList statements;
    for (const QString& table : tables)
        statements << QStringLiteral("ANALYZE %1").arg(checkedIdentifier(table));
    return statements;
}

void SqlDialect::noteWrittenTables(const Database& database, QSet<QString>* written) const
{
    if (sqlite3* raw = sqliteHandle(database))
        sqlite3_update_hook(raw, written ? &noteWrittenTable : nullptr, written);
}

} // namespace db
