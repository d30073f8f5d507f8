#pragma once

#include "platform/db/database.h"
#include "platform/db/row_chunks.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace report_cards {

// Writes detail rows of one table under their keys, the table's primary key:
// the row stored under a key takes the written columns, a key without one
// gets a new row. Each write gives the values of the written columns, then
// those of the key columns, in the order the columns are named; a key
// written twice keeps the values written last. finish() writes them, many
// rows to a statement, inside the caller's transaction.
class KeyedRowWriter {
public:
    KeyedRowWriter(db::Database& database, const QString& table, const QStringList& columns,
                   const QStringList& keyColumns);

    void write(const QVariantList& values);
    void finish();

private:
    db::Database& m_database;
    QString m_table;
    QStringList m_columns;
    QStringList m_keyColumns;
    QVector<QVariantList> m_rows;
    QHash<QString, qsizetype> m_rowOfKey;
};

} // namespace report_cards
