#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace db {

class Database;

// The columns of each unique key the schema keeps on the table (its primary
// key and its unique indexes over plain columns, not those over expressions
// or part of the rows), read from the database itself. On PostgreSQL the
// names come back folded to lower case: compare them without regard to case.
QVector<QStringList> uniqueKeysOf(Database& database, const QString& table);

// The table's columns in their order, read from the database itself (on
// PostgreSQL in lower case).
QStringList columnsOf(Database& database, const QString& table);

} // namespace db
