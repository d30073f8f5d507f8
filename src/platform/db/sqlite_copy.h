#pragma once

struct sqlite3;

namespace db {

class Database;

// The SQLite connection under an open Database, or null on another driver.
sqlite3* sqliteHandle(const Database& database);

// Makes `target` a page-for-page copy of `source`, both open SQLite databases
// that nobody else writes meanwhile. Throws DbError when the copy fails.
void copySqliteDatabase(const Database& source, Database& target);

} // namespace db
