#pragma once

#include "platform/db/database_fwd.h"
#include "platform/db/row_chunks.h"

#include <QString>
#include <QVariantList>

namespace bench {

// The rows of one INSERT written many to a statement, so that generating a
// school costs one round trip for some hundreds of rows instead of one a row.
// `head` is the statement up to its values ("INSERT INTO Division (divname)"),
// `row` one row's values, constants allowed ("(?, ?, 8, 5)"). Rows reach the
// database in chunks as they are added: a table whose rows name another's is
// filled after finish() of the other. finish() writes what is left.
class InsertRows {
public:
    InsertRows(db::Database& database, const QString& head, const QString& row);

    void add(const QVariantList& values) { m_chunks.add(values); }
    // The rows written by this writer.
    int finish() { return m_chunks.finish(); }

private:
    db::RowChunks m_chunks;
};

} // namespace bench
