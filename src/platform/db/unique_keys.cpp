#include "platform/db/unique_keys.h"

#include "platform/db/database.h"

#include <QMap>

namespace db {

QVector<QStringList> uniqueKeysOf(Database& database, const QString& table)
{
    // Each key's columns as rows of (key, column), in the key's order.
    const QueryRows rows =
        database.driver() == Driver::PostgreSQL
            ? database.readAll(QStringLiteral(
                                   "SELECT c.relname, a.attname FROM pg_index i JOIN pg_class t ON t.oid = i.indrelid "
                                   "JOIN pg_namespace n ON n.oid = t.relnamespace JOIN pg_class c ON c.oid = i.indexrelid "
                                   "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = ANY (i.indkey) "
                                   "WHERE i.indisunique AND i.indexprs IS NULL AND i.indpred IS NULL "
                                   "AND n.nspname = current_schema() AND t.relname = lower(?) "
                                   "ORDER BY c.relname, array_position(i.indkey::smallint[], a.attnum)"),
                               {table})
            // pragma_index_list gives seq, name, unique, origin, partial.
            : database.readAll(QStringLiteral("SELECT l.*, i.name FROM pragma_index_list(?) l, pragma_index_info(l.name) i "
                                              "ORDER BY l.name, i.seqno"),
                               {checkedIdentifier(table)});
    const bool server = database.driver() == Driver::PostgreSQL;
    QMap<QString, QStringList> keys;
    for (const QVariantList& row : rows.rows) {
        // The PostgreSQL query leaves out plain and partial indexes itself; SQLite lists them too,
        // so they are dropped here. A partial index is unique only among the rows it covers.
        if (!server && (row.value(2).toInt() != 1 || row.value(4).toInt() != 0))
            continue;
        // Appending keeps the order of the rows: (ix, a) then (ix, b) gives ix the list a, b. In
        // SQLite's rows the index name is at 1 and the column name at 5, after the five fields of
        // l.*.
        keys[row.value(server ? 0 : 1).toString()] << row.value(server ? 1 : 5).toString();
    }
    QVector<QStringList> found;
    for (const QStringList& columns : keys)
        // A column of an expression has no name.
        if (!columns.contains(QString()))
            found.push_back(columns);
    return found;
}

// In table order. PostgreSQL keeps dropped columns in its catalog and numbers system columns below
// zero, so both are filtered out.
QStringList columnsOf(Database& database, const QString& table)
{
    return database.firstColumnTexts(
        database.driver() == Driver::PostgreSQL
            ? QStringLiteral("SELECT a.attname FROM pg_attribute a JOIN pg_class t ON t.oid = a.attrelid JOIN "
                             "pg_namespace n ON n.oid = t.relnamespace WHERE n.nspname = current_schema() AND "
                             "t.relname = lower(?) AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum")
            : QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"),
        {database.driver() == Driver::PostgreSQL ? table : checkedIdentifier(table)});
}

} // namespace db
