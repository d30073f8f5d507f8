#pragma once

#include "platform/db/database_fwd.h"
#include "platform/db/row_chunks.h"

#include <QString>
#include <QVariantList>
#include <QVector>

namespace bench {

// The rows of one INSERT written many to a statement, so that generating a
// school costs one round trip for some hundreds of rows instead of one a row.
// `head` is the statement up to its values ("INSERT INTO Division (divname)"),
// `row` one row's values, constants allowed ("(?, ?, 8, 5)"). Rows reach the
// database in chunks as they are added: a table whose rows name another's is
// filled after finish() of the other, or is given the other's writer as its
// parent. finish() writes what is left.
class InsertRows {
public:
    InsertRows(db::Database& database, const QString& head, const QString& row);
    // Rows naming rows `parent` writes (a sheet's lines naming their head):
    // each is held until the parent's rows added before it are written. The
    // parent's finish() comes before this one's.
    InsertRows(db::Database& database, const QString& head, const QString& row, InsertRows& parent);
    InsertRows(const InsertRows&) = delete;
    InsertRows& operator=(const InsertRows&) = delete;

    void add(const QVariantList& values);
    // The rows written by this writer.
    int finish();

private:
    // Writes the held rows, whose parents are written.
    void release();

    db::RowChunks m_chunks;
    InsertRows* m_parent = nullptr;
    QVector<InsertRows*> m_children;
    QVector<QVariantList> m_held;
};

} // namespace bench
