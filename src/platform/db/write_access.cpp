#include "platform/db/write_access.h"

#include "platform/db/database.h"
#include "platform/db/file_access.h"
#include "platform/db/sqlite_copy.h"
#include "platform/db/transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <sqlite3.h>

namespace db {

namespace {

QString sqliteFile(Database& database)
{
    return QDir::toNativeSeparators(QFileInfo(database.handle().databaseName()).absoluteFilePath());
}

bool isMemoryDatabase(Database& database)
{
    return database.handle().databaseName() == QLatin1String(":memory:");
}

NotWritable refusal(Database& database, const QString& reason)
{
    if (database.driver() == Driver::SQLite)
        return NotWritable(QStringLiteral("The database file %1 cannot be written: %2").arg(sqliteFile(database), reason));
    const QSqlDatabase handle = database.handle();
    QString server = handle.hostName().isEmpty() ? QStringLiteral("localhost") : handle.hostName();
    if (handle.port() > 0)
        server += QStringLiteral(":%1").arg(handle.port());
    return NotWritable(QStringLiteral("The database \"%1\" on the server %2 cannot be written by the user \"%3\": %4")
                           .arg(handle.databaseName(), server, handle.userName(), reason));
}

bool hasVersionTable(Database& database)
{
    try {
        database.exec(QStringLiteral("SELECT 1 FROM SchemaVersion WHERE 1 = 0"));
        return true;
    } catch (const DbError&) {
        return false;
    }
}

void refuseUnwritableFile(Database& database)
{
    if (database.driver() == Driver::SQLite && !isMemoryDatabase(database))
        if (const QString reason = sqliteFileWriteRefusal(sqliteFile(database)); !reason.isEmpty())
            throw refusal(database, reason);
}

} // namespace

void refuseUnwritable(Database& database, const WriteRights& rights)
{
    refuseUnwritableFile(database);
    if (database.driver() == Driver::SQLite) {
        sqlite3* connection = sqliteHandle(database);
        if (connection && sqlite3_db_readonly(connection, "main") == 1)
            throw refusal(database, QStringLiteral("attempt to write a readonly database"));
        return;
    }
    // In the server's own words, as the write would have met them.
    if (rights.readOnlyTransactions)
        throw refusal(database, QStringLiteral("cannot execute UPDATE in a read-only transaction"));
    if (!rights.mayUpdate)
        throw refusal(database, QStringLiteral("permission denied for table schemaversion"));
}

void requireWritable(Database& database)
{
    refuseUnwritableFile(database);
    // A schema in place is written as every save writes: rows of a table. A
    // database still empty must let the program create its tables.
    const bool existingSchema = hasVersionTable(database);
    try {
        Transaction probe(database);
        if (existingSchema)
            database.exec(QStringLiteral("UPDATE SchemaVersion SET sversion = sversion"));
        else
            database.exec(QStringLiteral("CREATE TABLE write_probe (nprobe INTEGER)"));
        // The transaction rolls back as it goes.
    } catch (const DbError& failure) {
        // Another workstation's long save holds SQLite's write lock beyond the busy
        // wait (SQLITE_BUSY, SQLITE_LOCKED and their extended codes): the
        // database is writable, only not this moment.
        if (database.driver() == Driver::SQLite && ((failure.number() & 0xff) == 5 || (failure.number() & 0xff) == 6))
            return;
        // The server's first line says why; the rest points into the probe's own statement.
        QString reason = failure.description().section(QLatin1Char('\n'), 0, 0).trimmed();
        if (reason.startsWith(QLatin1String("ERROR:")))
            reason = reason.mid(6).trimmed();
        throw refusal(database, reason);
    }
}

} // namespace db
