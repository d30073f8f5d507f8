#pragma once

#include "platform/db/db_error.h"

namespace db {

class Database;

// The database opened, but this connection cannot write it. The description
// names the file, or the server and database, and says why.
class NotWritable : public DbError {
public:
    explicit NotWritable(const QString& description) : DbError(Kind::Other, 0, description) {}
};

// Proves that the open connection can write before the program relies on it,
// so a read-only database is refused at start-up instead of failing at the
// first save. It writes inside a transaction and rolls it back: the data are
// left exactly as they were. Throws NotWritable.
void requireWritable(Database& database);

// What a query of SchemaVersion tells of the connection's right to write
// (SqlDialect::writeRightsColumns): whether the user may change its rows, and
// whether the server lets the connection's transactions only read.
struct WriteRights {
    bool mayUpdate = true;
    bool readOnlyTransactions = false;
};

// requireWritable without writing anything, for a database whose schema is
// in place: the server's answer in `rights`; SQLite's file and connection are
// looked at directly. Throws NotWritable with the reason the probe's write
// would have met.
void refuseUnwritable(Database& database, const WriteRights& rights);

} // namespace db
