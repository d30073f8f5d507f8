#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

namespace db {

class Database;

// Rows written many to one statement ("... VALUES (?, ?), (?, ?) ..."), so a
// save of thousands of rows costs one round trip per chunk instead of one per
// row. `statement` makes the statement for a chunk from its rows of
// placeholders, each row written as `row` ("(?, ?)", or with casts where
// PostgreSQL cannot tell a value's type from the statement); every chunk but
// the last has `rowsPerChunk` rows, so its statement is prepared once for all
// of them. Runs inside the caller's transaction; finish() writes the last chunk.
class RowChunks {
public:
    RowChunks(Database& database, std::function<QString(const QString& valueRows)> statement, QString row,
              int rowsPerChunk = 100);

    // Writes a chunk once it is full; `onWritten` (when set) hears of every
    // chunk written with its values and the number of rows its statement changed.
    void add(const QVariantList& row);
    // Writes what is left; the rows all chunks changed.
    int finish();

    std::function<void(const QVariantList& values, int changed)> onWritten;
    // Values bound after every chunk's rows, for a statement whose rows are
    // followed by placeholders of its own ("... IN (?, ?) AND day BETWEEN ? AND ?").
    QVariantList valuesAfterRows;

private:
    void write();

    Database& m_database;
    std::function<QString(const QString&)> m_statement;
    QString m_row;
    int m_columns;
    int m_rowsPerChunk;
    QVariantList m_values;
    int m_rows = 0;
    int m_changed = 0;
};

// The statement of each chunk of an INSERT: `head` is the statement up to its
// values ("INSERT INTO Division (divname)"), the chunk's rows follow VALUES.
std::function<QString(const QString& valueRows)> insertStatement(const QString& head);

} // namespace db
