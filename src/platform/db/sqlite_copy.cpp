/*
 * Copies one open SQLite database over another with SQLite's online backup interface, which works
 * on the raw connections beneath the two Database objects.
 */
#include "platform/db/sqlite_copy.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"

#include <QSqlDriver>
#include <memory>
#include <sqlite3.h>

namespace db {

sqlite3* sqliteHandle(const Database& database)
{
    if (!database.isOpen() || database.driver() != Driver::SQLite)
        return nullptr;
    const QVariant handle = database.handle().driver()->handle();
    // The cast below reads the pointer straight out of the variant's storage, so the variant must
    // hold exactly this type.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

void copySqliteDatabase(const Database& source, Database& target)
{
    sqlite3* from = sqliteHandle(source);
    sqlite3* to = sqliteHandle(target);
    if (!from || !to)
        throw DbError::other(QStringLiteral("Only an open SQLite database can be copied page by page."));
    // The target comes first in this call. The deleter ends the backup on each way out, the throw
    // after a failed step included.
    const std::unique_ptr<sqlite3_backup, int (*)(sqlite3_backup*)> backup(sqlite3_backup_init(to, "main", from, "main"),
                                                                           &sqlite3_backup_finish);
    if (!backup)
        throw DbError::other(QString::fromUtf8(sqlite3_errmsg(to)));
    // The target's schema is the source's from here on, whatever came of the copy.
    target.forgetPreparedStatements();
    // -1 asks for all pages in one step, so a busy or locked database ends the copy with an error;
    // nothing is retried.
    const int result = sqlite3_backup_step(backup.get(), -1);
    if (result != SQLITE_DONE)
        throw DbError::other(QString::fromUtf8(sqlite3_errstr(result)));
}

} // namespace db
