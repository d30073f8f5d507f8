#pragma once

#include "platform/db/database_fwd.h"

#include <QString>

namespace ui {
class WorkProgress;
}

namespace shell {

// The backup procedure behind the backup window: writes a consistent copy of
// the school database that `database` is connected to into the file phyname
// (a relative name lies in the program's folder).
// - SQLite: a copy of the database file, which replaces it when restored.
// - PostgreSQL: pg_dump's SQL script of the connection's database, which psql
//   replays into an empty database.
// databaseName and logname are taken for the window's sake only: the connection
// already names the database, and a plain file needs no backup device.
// The copy is written beside the target under another name and put in place
// only when complete, so a failed backup leaves an earlier file untouched.
// While it works, windows go on repainting and user input waits; given a
// progress, it reports there what it does and stops at a Cancel (throwing
// ui::WorkCancelled, with no file written). Throws db::DbError when no
// complete copy was written. SQLite cannot copy a database while the same
// connection writes to it: call it outside a transaction or in one that only reads.
void sp_backup(db::Database& database, const QString& databaseName, const QString& logname,
               const QString& phyname, ui::WorkProgress* progress = nullptr);

// Registers sp_backup (@database, @logname, @phyname: texts) in the program's
// procedure registry, in a transaction that only reads.
void registerBackupProcedure();

} // namespace shell
