#pragma once

#include <QString>
#include <QVariantList>
#include <QVector>
#include <utility>

namespace db {

// A page of an ordered list read from the database: its rows, whether more
// follow, and the offset the next page starts at (rows the reader leaves out
// after reading count in it).
template <class Row>
struct RowPage {
    QVector<Row> rows;
    bool more = false;
    int next = 0;
};

// Which rows of an ordered statement a page reads: up to `limit` from the
// `offset`-th on; a limit of 0 reads them all.
struct RowRange {
    int offset = 0;
    int limit = 0;

    // The statement reading the range and one row beyond it, which tells
    // whether another page follows.
    QString appliedTo(const QString& sql, QVariantList& params) const
    {
        if (limit <= 0)
            return sql;
        params << limit + 1 << offset;
        return sql + QStringLiteral(" LIMIT ? OFFSET ?");
    }

    // The page of the rows that statement read.
    template <class Row>
    RowPage<Row> page(QVector<Row> rows) const
    {
        RowPage<Row> page;
        if (limit > 0 && rows.size() > limit) {
            page.more = true;
            rows.resize(limit);
        }
        page.next = offset + int(rows.size());
        page.rows = std::move(rows);
        return page;
    }
};

} // namespace db
