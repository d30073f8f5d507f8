#pragma once

#include <QString>
#include <QtGlobal>

namespace db {
class Database;
}

// What a connection's statements did to a table, as counters that only grow:
// a test reads one before and after the work it looks at.
namespace testsupport {

// The table's rows read by walking the whole table, as the PostgreSQL
// server counts them once the connection has reported its work. PostgreSQL only.
qint64 rowsWalked(db::Database& connection, const QString& table);

// The table's rows read, by walking the whole table or through an index,
// as the PostgreSQL server counts them. PostgreSQL only.
qint64 rowsRead(db::Database& connection, const QString& table);

// Rows inserted, changed or deleted: of the table on PostgreSQL, once the
// connection has reported its work; on SQLite of every table, by this connection.
qint64 rowsWritten(db::Database& connection, const QString& table);

} // namespace testsupport
