#pragma once

#include <QString>

struct sqlite3;

namespace db {

class Database;

// Names compare and sort by one rule on both databases: each letter is taken
// without its case and its accents ("CRÈME" as "creme", "Échecs" as "echecs",
// "Ø" as "ø"); a run of blanks (spaces, tabs, non-breaking spaces, any white
// space) as one blank ("Bus  Fee" as "bus fee"), none at the end, as the
// school's server ignored trailing blanks, and one at the start, which told
// names apart there (" admin" is not "admin"); every other character as it is. The rule is one table of letters and one of
// blanks, used by the function name_key(text) that both databases provide:
// SQLite's connection gets it registered, PostgreSQL's schema gets it as a
// translate() over the same letters and a regexp_replace() of the same blanks.
QString nameKey(const QString& text);

// Registers name_key(text) on a SQLite connection. (SQLite's own upper() and
// lower() stay as they are: unique indexes of the schema are built on them.)
void registerNameFunctions(sqlite3* connection);

// Creates name_key(text) in PostgreSQL's current schema, or replaces it when
// its table of letters changed.
void ensureNameKeyFunction(Database& database);

// The statement ensureNameKeyFunction runs to create PostgreSQL's
// name_key(text), body and all.
QString nameKeyFunctionStatement();

} // namespace db
