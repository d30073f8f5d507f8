#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Database;
}

// On PostgreSQL each test starts from the migrated schema. Finding what a
// test changed by asking every table and the whole catalogue costs several
// milliseconds a test; instead the test database notes it as it happens: a
// statement trigger on each table notes the table written, and an event
// trigger notes any change to the schema's objects. The notes live in a
// schema of their own, which the schema's rebuilding leaves alone.
namespace testsupport::writtentables {

// Puts the notes' schema and an event trigger in the database, and a
// statement trigger on each table of `schema`. False, with nothing left
// behind, when the server user may not make event triggers: then no notes
// are kept and each test looks at the tables instead.
bool install(db::Database& database, const QString& schema);

// Puts the statement triggers on each table of `schema`, which was made anew
// after install.
void watchTables(db::Database& database, const QString& schema);

struct Notes {
    // A table, view, column, key, trigger or function was made, changed or dropped.
    bool schemaChanged = false;
    // The tables of the session's schema written since the notes were last
    // cleared, by their names in the catalogue now; tables dropped since are left out.
    QStringList written;
    // Those of them that hold more than a few pages.
    QStringList large;
};

Notes read(db::Database& database);

// Forgets every note, inside the caller's transaction when it has one.
void clear(db::Database& database);
QString clearStatements();

} // namespace testsupport::writtentables
