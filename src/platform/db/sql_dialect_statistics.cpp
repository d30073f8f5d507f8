// What an upgrade looks at, on each database, to gather the planner's
// statistics of the tables it changed.
#include "platform/db/sql_dialect.h"

namespace db {

QString SqlDialect::tableShapesQuery() const
{
    if (m_driver == Driver::SQLite)
        return QString();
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

} // namespace db
