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
    // A chunk written lets the rows naming its rows follow.
    m_chunks.onWritten = [this](const QVariantList&, int) {
        for (InsertRows* child : std::as_const(m_children))
            child->release();
    };
}

InsertRows::InsertRows(db::Database& database, const QString& head, const QString& row, InsertRows& parent)
    : InsertRows(database, head, row)
{
    m_parent = &parent;
    parent.m_children << this;
}

void InsertRows::add(const QVariantList& values)
{
    if (m_parent)
        m_held << values;
    else
        m_chunks.add(values);
}

void InsertRows::release()
{
    for (const QVariantList& values : std::exchange(m_held, {}))
        m_chunks.add(values);
}

int InsertRows::finish()
{
    release();
    return m_chunks.finish();
}

} // namespace bench
