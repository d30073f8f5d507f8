#pragma once

class QSqlDatabase;
struct pg_conn;

namespace db {

// The client library's connection behind a PostgreSQL handle, or null where
// the driver does not show it (or the handle is another database's).
pg_conn* postgresConnectionOf(const QSqlDatabase& handle);

} // namespace db
