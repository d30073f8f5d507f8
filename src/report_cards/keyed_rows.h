#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace report_cards {

// Writes detail rows of one table under their keys: the row stored under a
// key is updated, a key without one gets a new row. Each write gives the
// values of the written columns, then those of the key columns, in the
// order the columns are named.
class KeyedRowWriter {
public:
    KeyedRowWriter(db::Database& database, const QString& table, const QStringList& columns,
                   const QStringList& keyColumns);

    void write(const QVariantList& values);

private:
    db::PreparedStatement m_update;
    db::PreparedStatement m_insert;
};

} // namespace report_cards
