#pragma once

#include "platform/db/database.h"
#include "platform/db/row_chunks.h"

#include <QHash>
#include <QSet>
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
    // Rows whose key column `keyColumn` holds one of `keys` (as trimmed texts)
    // are stored already and name a code gone under an earlier release, which
    // the schema refuses in a row written anew (an upsert's insert too): they
    // are written by an update of the stored row instead.
    void writeInPlace(const QString& keyColumn, const QSet<QString>& keys);
    void finish();

private:
    db::Database& m_database;
    QString m_table;
    QStringList m_columns;
    QStringList m_keyColumns;
    QVector<QVariantList> m_rows;
    QHash<QString, qsizetype> m_rowOfKey;
    qsizetype m_inPlaceColumn = -1;
    QSet<QString> m_inPlaceKeys;
};

} // namespace report_cards
