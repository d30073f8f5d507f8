#pragma once

#include <QString>

struct sqlite3;

namespace db {

class Database;

// Names compare and sort by one rule on both databases: each letter is taken
// without its case and its accents ("CRÈME" as "creme", "Échecs" as "echecs",
// "Ø" as "ø"), every other character as it is. The rule is one table of
// letters, used by the function name_key(text) that both databases provide:
// SQLite's connection gets it registered, PostgreSQL's schema gets it as a
// translate() over the same table.
QString nameKey(const QString& text);

// Registers name_key(text) on a SQLite connection. (SQLite's own upper() and
// lower() stay as they are: unique indexes of the schema are built on them.)
void registerNameFunctions(sqlite3* connection);

// Creates name_key(text) in PostgreSQL's current schema, or replaces it when
// its table of letters changed.
void ensureNameKeyFunction(Database& database);

} // namespace db
