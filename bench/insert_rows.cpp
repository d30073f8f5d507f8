#include "insert_rows.h"

#include "platform/db/database.h"

namespace bench {

namespace {

// Values a statement carries: PostgreSQL takes at most 65,535 and SQLite
// 32,766; a thousand keeps each statement short to send and to prepare.
constexpr int kValuesPerStatement = 1000;

int rowsPerChunk(const QString& row)
{
    return qMax(1, kValuesPerStatement / qMax(1, int(row.count(QLatin1Char('?')))));
}

} // namespace

InsertRows::InsertRows(db::Database& database, const QString& head, const QString& row)
    : m_chunks(database, db::insertStatement(head), row, rowsPerChunk(row))
{
}

} // namespace bench
