#pragma once

#include <QString>
#include <QVector>

namespace db {

class Database;

// A reference the schema keeps: rows of `table` name a row of `parentTable`
// through `column`, which holds a value of `parentKey`. On PostgreSQL the names
// come back folded to lower case; compare them without regard to case.
struct DeclaredReference {
    QString table;
    QString column;
    QString parentTable;
    QString parentKey;
};

// Every single-column reference the connection's schema declares, read from
// the database itself: PostgreSQL's foreign keys, SQLite's declared ones and
// the triggers that keep a reference added to a table that held rows
// (fk_<table>_<column>_insert). Ordered by table and column.
QVector<DeclaredReference> declaredReferences(Database& database);

} // namespace db
