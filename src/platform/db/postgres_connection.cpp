#include "platform/db/postgres_connection.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>

namespace db {

pg_conn* postgresConnectionOf(const QSqlDatabase& handle)
{
    if (!handle.driver())
        return nullptr;
    // Qt names the type by the library's struct, pg_conn.
    const QVariant v = handle.driver()->handle();
    return v.isValid() && (qstrcmp(v.typeName(), "pg_conn*") == 0 || qstrcmp(v.typeName(), "PGconn*") == 0)
               ? *static_cast<PGconn* const*>(v.data())
               : nullptr;
}

} // namespace db
