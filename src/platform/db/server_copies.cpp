/*
 * Both functions run their statements over the caller's maintenance connection, outside any
 * transaction block, since PostgreSQL refuses to create or drop a database inside one.
 */
#include "platform/db/server_copies.h"

#include "platform/db/connection_string.h"
#include "platform/db/database.h"

namespace db {

void makeDatabaseOnce(Database& maintenance, const ConnectionString& server, const QString& name,
                      const std::function<void(const ConnectionString& database)>& fill)
{
    // Database names cannot be bound as values, so the name is checked before it is spliced into
    // the statements below.
    checkedIdentifier(name);
    // Programs making other databases go on meanwhile.
    maintenance.exec(QStringLiteral("SELECT pg_advisory_lock(hashtext(?))"), {name});
    try {
        // Asked only under the lock: a program that waited finds the finished database here and
        // skips the fill.
        if (!maintenance.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name}).isValid()) {
            const QString building = name + QStringLiteral("_building");
            maintenance.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(building));
            maintenance.exec(QStringLiteral("CREATE DATABASE %1").arg(building));
            ConnectionString target = server;
            target.database = building;
            fill(target);
            // PostgreSQL refuses to rename a database with sessions open, so `fill` must have
            // closed its connections by now.
            maintenance.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, name));
        }
    } catch (...) {
        // The lock belongs to the session and outlasts a failed statement; a half-filled database
        // stays until the next call drops it.
        maintenance.exec(QStringLiteral("SELECT pg_advisory_unlock(hashtext(?))"), {name});
        throw;
    }
    maintenance.exec(QStringLiteral("SELECT pg_advisory_unlock(hashtext(?))"), {name});
}

// No other session may be connected to `source`, or PostgreSQL refuses to use it as a template.
void copyDatabase(Database& maintenance, const QString& source, const QString& copy)
{
    maintenance.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(checkedIdentifier(copy)));
    // A file copy: logging every page of the template took two to three times as long.
    maintenance.exec(
        QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(copy, checkedIdentifier(source)));
}

} // namespace db
