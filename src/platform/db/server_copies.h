#pragma once

#include <QString>
#include <functional>

namespace db {

class Database;
struct ConnectionString;

// Databases of a PostgreSQL server that take long to fill are filled once and
// copied: the test and benchmark programs each work in a copy of their own.

// Makes the database `name` on the server unless it is there already: `fill`
// is given the connection to the new, empty database and fills it. A program
// that finds another filling it waits until it is whole. It is filled under a
// name of its own and renamed when whole, so that a fill that died half-way
// is never copied. `maintenance` is open on another database of `server`.
void makeDatabaseOnce(Database& maintenance, const ConnectionString& server, const QString& name,
                      const std::function<void(const ConnectionString& database)>& fill);

// Makes `copy` afresh as a copy of the database `source`, dropping any
// database of that name first.
void copyDatabase(Database& maintenance, const QString& source, const QString& copy);

} // namespace db
