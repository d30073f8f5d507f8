/*
 * Collects rows in memory and writes them to one table under their keys when finish() is called.
 * write() keeps one row per key, so an upsert statement built by keyedRowsUpsert does not meet the
 * same key twice. writeInPlace() names key values whose rows must be updated rather than inserted,
 * and has to be called before finish() to count. Each row holds the written columns first and the
 * key columns after them, and both the upsert and the update bind it in that order.
 */
#include "report_cards/keyed_rows.h"

#include "platform/db/db_error.h"

#include <optional>

namespace report_cards {

namespace {

// "INSERT ... VALUES <rows> ON CONFLICT (keys) DO UPDATE SET column = excluded.column, ...".
std::function<QString(const QString&)> keyedRowsUpsert(const QString& table, const QStringList& columns,
                                                       const QStringList& keyColumns)
{
    // For a written column nMark and a key MarkID the statement ends in "ON CONFLICT (MarkID) DO
    // UPDATE SET nMark = excluded.nMark", where excluded is the row that could not be inserted.
    QStringList assignments;
    for (const QString& column : columns)
        assignments << QStringLiteral("%1 = excluded.%1").arg(column);
    const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, (columns + keyColumns).join(QStringLiteral(", ")));
    const QString tail = QStringLiteral(" ON CONFLICT (%1) DO UPDATE SET %2")
                             .arg(keyColumns.join(QStringLiteral(", ")), assignments.join(QStringLiteral(", ")));
    return [head, tail](const QString& valueRows) { return head + valueRows + tail; };
}

} // namespace

KeyedRowWriter::KeyedRowWriter(db::Database& database, const QString& table, const QStringList& columns,
                               const QStringList& keyColumns)
    : m_database(database)
    , m_table(db::checkedIdentifier(table))
    , m_columns(columns)
    , m_keyColumns(keyColumns)
{
    // Names cannot be bound as parameters and go into the SQL text as they are, so each is checked
    // here once, before any statement is built.
    for (const QString& column : columns + keyColumns)
        db::checkedIdentifier(column);
}

void KeyedRowWriter::write(const QVariantList& values)
{
    if (values.size() != m_columns.size() + m_keyColumns.size())
        throw db::DbError::other(QStringLiteral("A row of %1 values was given for %2 columns.")
                                     .arg(values.size())
                                     .arg(m_columns.size() + m_keyColumns.size()));
    // One statement may not write a key twice: a key written again replaces its row.
    QStringList key;
    // The key values follow the written ones: with three written columns and two keys they stand
    // at positions 3 and 4. They are compared as texts, so the number 5 and the text "5" are one
    // key.
    for (qsizetype at = m_columns.size(); at < values.size(); ++at)
        key << values.at(at).toString();
    // The separator keeps the keys ("1", "23") and ("12", "3") apart, which would both read "123"
    // without it.
    const QString joined = key.join(QChar(0x1F));
    if (const auto found = m_rowOfKey.constFind(joined); found != m_rowOfKey.constEnd()) {
        m_rows[*found] = values;
        return;
    }
    m_rowOfKey.insert(joined, m_rows.size());
    m_rows.append(values);
}

void KeyedRowWriter::writeInPlace(const QString& keyColumn, const QSet<QString>& keys)
{
    const qsizetype key = m_keyColumns.indexOf(keyColumn);
    if (key < 0)
        throw db::DbError::other(QStringLiteral("%1 is no key column of %2.").arg(keyColumn, m_table));
    // The position within a whole row, not within the keys: the second key after three written
    // columns gives 3 + 1 = 4.
    m_inPlaceColumn = m_columns.size() + key;
    m_inPlaceKeys = keys;
}

void KeyedRowWriter::finish()
{
    if (m_rows.isEmpty())
        return;
    const QStringList marks(m_columns.size() + m_keyColumns.size(), QStringLiteral("?"));
    db::RowChunks rows(m_database, keyedRowsUpsert(m_table, m_columns, m_keyColumns),
                       QStringLiteral("(") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"));
    std::optional<db::PreparedStatement> inPlace;
    for (const QVariantList& row : std::as_const(m_rows)) {
        // A negative column means writeInPlace was not called, and then every row goes through the
        // upsert.
        if (m_inPlaceColumn < 0 || !m_inPlaceKeys.contains(row.at(m_inPlaceColumn).toString().trimmed())) {
            rows.add(row);
            continue;
        }
        // Prepared at the first row that needs it and used again for the later ones.
        if (!inPlace) {
            QStringList assignments;
            for (const QString& column : m_columns)
                assignments << QStringLiteral("%1 = ?").arg(column);
            QStringList keys;
            for (const QString& column : m_keyColumns)
                keys << QStringLiteral("%1 = ?").arg(column);
            inPlace.emplace(m_database.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                                   .arg(m_table, assignments.join(QStringLiteral(", ")),
                                                        keys.join(QStringLiteral(" AND ")))));
        }
        inPlace->exec(row);
    }
    rows.finish();
    m_rows.clear();
    m_rowOfKey.clear();
}

} // namespace report_cards
