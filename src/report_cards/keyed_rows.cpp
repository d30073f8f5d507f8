#include "report_cards/keyed_rows.h"

namespace report_cards {

namespace {

QString keyedRowsUpdate(const QString& table, const QStringList& columns, const QStringList& keyColumns)
{
    return QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
        .arg(table, columns.join(QStringLiteral(" = ?, ")), keyColumns.join(QStringLiteral(" = ? AND ")));
}

QString keyedRowsInsert(const QString& table, const QStringList& columns, const QStringList& keyColumns)
{
    const QStringList all = columns + keyColumns;
    QStringList placeholders;
    placeholders.fill(QStringLiteral("?"), all.size());
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, all.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
}

} // namespace

KeyedRowWriter::KeyedRowWriter(db::Database& database, const QString& table, const QStringList& columns,
                               const QStringList& keyColumns)
    : m_update(database.prepare(keyedRowsUpdate(table, columns, keyColumns)))
    , m_insert(database.prepare(keyedRowsInsert(table, columns, keyColumns)))
{
}

void KeyedRowWriter::write(const QVariantList& values)
{
    if (m_update.exec(values) == 0)
        m_insert.exec(values);
}

} // namespace report_cards
