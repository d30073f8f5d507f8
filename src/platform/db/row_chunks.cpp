/*
 * Gathers rows of values and sends them in multi-row statements, one whenever a chunk fills.
 * Callers must end with finish, or a last partial chunk stays unwritten.
 */
#include "platform/db/row_chunks.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"

#include <QStringList>
#include <utility>

namespace db {

// The placeholders in `row` set the width: "(?, ?)" takes two values.
RowChunks::RowChunks(Database& database, std::function<QString(const QString& valueRows)> statement, QString row,
                     int rowsPerChunk)
    : m_database(database),
      m_statement(std::move(statement)),
      m_row(std::move(row)),
      m_columns(int(m_row.count(QLatin1Char('?')))),
      m_rowsPerChunk(qMax(1, rowsPerChunk))
{
}

void RowChunks::add(const QVariantList& row)
{
    // A row of another size would shift the values of those after it.
    if (row.size() != m_columns)
        throw DbError::other(QStringLiteral("A row of %1 values was given for %2 columns.").arg(row.size()).arg(m_columns));
    m_values << row;
    if (++m_rows == m_rowsPerChunk)
        write();
}

int RowChunks::finish()
{
    if (m_rows > 0)
        write();
    return m_changed;
}

void RowChunks::write()
{
    const QStringList rows(m_rows, m_row);
    // The chunk is emptied before its statement runs, so onWritten finds it ready for new rows.
    const QVariantList values = std::exchange(m_values, {});
    m_rows = 0;
    const int changed = m_database.execAffected(m_statement(rows.join(QStringLiteral(", "))), values + valuesAfterRows);
    m_changed += changed;
    if (onWritten)
        onWritten(values, changed);
}

std::function<QString(const QString& valueRows)> insertStatement(const QString& head)
{
    return [head](const QString& valueRows) { return head + QStringLiteral(" VALUES ") + valueRows; };
}

} // namespace db
