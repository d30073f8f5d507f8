/*
 * Loads a query's rows into memory, moves a cursor over them and writes one edited, added or
 * deleted row back to a single table. An edit begins in setValue or addNew, gathers in m_buffer
 * with one m_changed flag per column, and ends in update or cancelUpdate. Checks, statement and
 * change announcement share one transaction, and m_rows follows once that returns, so a throw
 * leaves the rows in memory as they were. open must come first, since it supplies the columns and
 * rows.
 */
#include "platform/db/recordset.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/shown_entries.h"
#include "platform/db/transaction.h"

#include <QSqlRecord>

namespace db {

Recordset::Recordset(Database& database, QString selectSql, QString table, QStringList keyColumns)
    : m_database(database), m_selectSql(std::move(selectSql)), m_table(checkedIdentifier(table)),
      m_keyColumns(std::move(keyColumns))
{
    // Called for its check alone: deleteCurrent later puts these names into its WHERE text without
    // checking them again.
    for (const QString& key : m_keyColumns)
        checkedIdentifier(key);
}

void Recordset::open()
{
    QSqlQuery query = m_database.exec(m_selectSql);
    // The names come from the record, not from a row, so an empty result still has its columns and
    // addNew can work on it.
    const QSqlRecord record = query.record();
    m_columns.clear();
    for (int i = 0; i < record.count(); ++i)
        m_columns << record.fieldName(i);
    m_rows.clear();
    while (query.next()) {
        QVector<QVariant> row(record.count());
        for (int i = 0; i < record.count(); ++i)
            row[i] = query.value(i);
        m_rows.push_back(std::move(row));
    }
    m_open = true;
    m_editing = m_adding = false;
    // An empty result also reaches moved(), so a listener has to cope with having no current row.
    m_position = m_rows.isEmpty() ? -1 : 0;
    moved();
}

void Recordset::close()
{
    m_open = false;
    m_rows.clear();
    m_position = -1;
    m_editing = m_adding = false;
}

int Recordset::absolutePosition() const
{
    // With three rows, positions 0 to 2 give 1 to 3, position 3 gives -3 and -1 gives -2. An empty
    // set gives -2, as this test comes first.
    if (m_rows.isEmpty() || m_position < 0)
        return -2;
    if (m_position >= m_rows.size())
        return -3;
    return m_position + 1;
}

void Recordset::moved()
{
    if (onMoveComplete)
        onMoveComplete();
}

void Recordset::requireCurrentRow() const
{
    if (!hasCurrentRow())
        throw DbError::noCurrentRow();
}

void Recordset::moveFirst()
{
    if (m_rows.isEmpty())
        throw DbError::noCurrentRow();
    m_position = 0;
    moved();
}

void Recordset::moveLast()
{
    if (m_rows.isEmpty())
        throw DbError::noCurrentRow();
    m_position = int(m_rows.size()) - 1;
    moved();
}

void Recordset::moveNext()
{
    // Stepping off the last row is allowed: of three rows, position 2 becomes 3, where eof()
    // holds. The next call throws and leaves the position there.
    if (eof())
        throw DbError::noCurrentRow();
    ++m_position;
    moved();
}

void Recordset::movePrevious()
{
    if (bof())
        throw DbError::noCurrentRow();
    --m_position;
    moved();
}

int Recordset::columnIndex(const QString& column) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    throw DbError::other(QStringLiteral("Item cannot be found in the collection: %1").arg(column));
}

QVariant Recordset::value(const QString& column) const
{
    const int index = columnIndex(column);
    // The pending edit is read without asking for a current row, because a row being added to an
    // empty set has none.
    if (m_editing)
        return m_buffer.at(index);
    requireCurrentRow();
    return m_rows.at(m_position).at(index);
}

void Recordset::setValue(const QString& column, const QVariant& value)
{
    const int index = columnIndex(column);
    // The first change copies the whole current row, so untouched columns still read as stored.
    // After addNew the edit is already open and its blank buffer is kept.
    if (!m_editing) {
        requireCurrentRow();
        m_buffer = m_rows.at(m_position);
        m_changed = QVector<bool>(m_columns.size(), false);
        m_editing = true;
    }
    m_buffer[index] = value;
    // Flagged even when the value equals the old one, so the column is then written and compared
    // too.
    m_changed[index] = true;
}

QVariant Recordset::storedValue(const QString& column) const
{
    const int index = columnIndex(column);
    requireCurrentRow();
    return m_rows.at(m_position).at(index);
}

void Recordset::setStoredValue(const QString& column, const QVariant& value)
{
    const int index = columnIndex(column);
    requireCurrentRow();
    m_rows[m_position][index] = value;
    // A column already edited keeps the edit, but its update now compares with the new stored
    // value: read as 5, edited to 7, stored as 6, it is set to 7 where it is 6.
    if (m_editing && !m_adding && !m_changed.at(index))
        m_buffer[index] = value;
}

void Recordset::addNew()
{
    // An edit still pending is dropped unsaved.
    if (m_editing)
        cancelUpdate();
    m_positionBeforeAdd = m_position;
    m_buffer = QVector<QVariant>(m_columns.size());
    m_changed = QVector<bool>(m_columns.size(), false);
    m_editing = true;
    m_adding = true;
}

void Recordset::cancelUpdate()
{
    if (m_adding)
        m_position = m_positionBeforeAdd;
    m_editing = m_adding = false;
    m_buffer.clear();
    m_changed.clear();
}

void Recordset::update()
{
    if (!m_editing)
        return;
    if (m_adding)
        writeNewRow();
    else
        writeChangedRow();
}

void Recordset::writeNewRow()
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (int i = 0; i < m_columns.size(); ++i) {
        // Columns nobody set stay out of the INSERT, which leaves them to the database's defaults.
        if (!m_changed.at(i))
            continue;
        names << checkedIdentifier(m_columns.at(i));
        marks << QStringLiteral("?");
        values << m_buffer.at(i);
    }
    if (names.isEmpty())
        throw DbError::other(QStringLiteral("There is nothing to save in the new row."));
    // The lists are built beforehand and only read inside, so a round run again sends the same
    // statement.
    runInTransaction(m_database, [&] {
        refuseDeletedCodesOfRow(m_database, m_table, names, values, QStringLiteral("the entry is not saved."));
        refuseReplacedEntries(m_database, shownEntriesOfRow(names, values, m_shownChoices),
                              QStringLiteral("the entry is not saved."));
        m_database.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(m_table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                        values);
        m_database.announceChange(m_table);
    });
    // The row goes last whatever the query's order, and holds the buffer as it stands: a default
    // the database filled in shows after requery or setStoredValue.
    m_rows.push_back(m_buffer);
    m_position = int(m_rows.size()) - 1;
    m_editing = m_adding = false;
    moved();
}

// The values are bound in the order of the marks, new ones first, then those compared. Renaming
// the row with key 7 from A to B gives SET name = ? WHERE id = ? AND name = ? with B, 7, A.
void Recordset::writeChangedRow()
{
    QStringList sets;
    QStringList changedColumns;
    QVariantList values;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (!m_changed.at(i))
            continue;
        sets << QStringLiteral("%1 = ?").arg(checkedIdentifier(m_columns.at(i)));
        changedColumns << m_columns.at(i);
        values << m_buffer.at(i);
    }
    if (sets.isEmpty()) {
        m_editing = false;
        return;
    }
    // Conditions use the row as read, so a row whose key is being changed is still found under its
    // old key.
    const QVector<QVariant>& original = m_rows.at(m_position);
    QStringList where;
    auto addCondition = [&](int i) {
        // In SQL "= NULL" matches no row, so a null needs IS NULL. It binds nothing, which keeps
        // marks and values in step.
        if (original.at(i).isNull()) {
            where << QStringLiteral("%1 IS NULL").arg(m_columns.at(i));
        } else {
            where << QStringLiteral("%1 = ?").arg(m_columns.at(i));
            values << original.at(i);
        }
    };
    for (const QString& key : m_keyColumns)
        addCondition(columnIndex(key));
    // Changed key columns are in the condition already. Unchanged columns are left out, so two
    // workstations may change different columns of one row.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_changed.at(i) && !m_keyColumns.contains(m_columns.at(i), Qt::CaseInsensitive))
            addCondition(i);
    // The values the row holds now may be written again as they stand.
    QVariantList stored;
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_changed.at(i))
            stored << original.at(i);
    runInTransaction(m_database, [&] {
        // An entry of a list of codes is the one read, not another given its
        // number since.
        if (const std::optional<CodeTable> codes = registeredCodeTable(m_table);
            codes && m_keyColumns.size() == 1
            && m_keyColumns.constFirst().compare(codes->keyColumn, Qt::CaseInsensitive) == 0
            && m_columns.contains(codes->nameColumn, Qt::CaseInsensitive))
            refuseReplacedEditedEntry(m_database, m_table, original.at(columnIndex(codes->keyColumn)),
                                      original.at(columnIndex(codes->nameColumn)).toString(),
                                      QStringLiteral("the entry is not saved."));
        // Only the first part of values is what the row is to hold; the rest belongs to the WHERE.
        refuseDeletedCodesOfRow(m_database, m_table, changedColumns, values.mid(0, changedColumns.size()),
                                QStringLiteral("the entry is not saved."), stored);
        refuseReplacedEntries(m_database,
                              shownEntriesOfRow(changedColumns, values.mid(0, changedColumns.size()), m_shownChoices),
                              QStringLiteral("the entry is not saved."));
        const int affected = m_database.execAffected(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                                         .arg(m_table, sets.join(QLatin1Char(',')),
                                                              where.join(QLatin1String(" AND "))),
                                                     values);
        // No row matched: it is gone, or a compared column differs. The throw skips the lines
        // after the transaction, so the edit stays pending.
        if (affected == 0)
            throw DbError(DbError::Kind::RowChanged, -2147217864,
                          QStringLiteral("Row cannot be located for updating. Some values may have been changed since "
                                         "it was last read."));
        m_database.announceChange(m_table);
    });
    // The position is the same, so no move is told.
    m_rows[m_position] = m_buffer;
    m_editing = false;
}

void Recordset::deleteCurrent()
{
    requireCurrentRow();
    QStringList where;
    QVariantList values;
    for (const QString& key : m_keyColumns) {
        where << QStringLiteral("%1 = ?").arg(key);
        // Key values come from the stored row, not from a pending edit.
        values << m_rows.at(m_position).at(columnIndex(key));
    }
    // A row of a list whose codes other rows name goes only while none does.
    const std::optional<CodeTable> codes = registeredCodeTable(m_table);
    // Only when the list's key column is the sole key is the first bound value the code that
    // refuseCodeInUse needs.
    const bool namedByOthers = codes && m_keyColumns.size() == 1
                            && m_keyColumns.constFirst().compare(codes->keyColumn, Qt::CaseInsensitive) == 0;
    runInTransaction(m_database, [&] {
        if (namedByOthers)
            refuseCodeInUse(m_database, m_table, values.constFirst());
        m_database.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table, where.join(QLatin1String(" AND "))), values);
        m_database.announceChange(m_table);
    });
    // The position stays: deleting B at 1 from A, B, C makes C current, while deleting C at 2
    // leaves the cursor at eof.
    m_rows.removeAt(m_position);
    moved();
}

Recordset::HeldState Recordset::heldState() const
{
    return {m_rows, m_position, m_editing, m_adding, m_positionBeforeAdd, m_buffer, m_changed};
}

void Recordset::restore(const HeldState& state)
{
    // Worked out before the fields are overwritten. The row counts matter as well, since a
    // deletion changes the current row without changing the position.
    const bool moves = m_position != state.position || m_rows.size() != state.rows.size();
    m_rows = state.rows;
    m_position = state.position;
    m_editing = state.editing;
    m_adding = state.adding;
    m_positionBeforeAdd = state.positionBeforeAdd;
    m_buffer = state.buffer;
    m_changed = state.changed;
    if (moves)
        moved();
}

int Recordset::bookmark() const
{
    // Counted from 1, so that 0 can mean no current row; gotoBookmark refuses 0. It marks a place,
    // not a row: after an earlier row is deleted, the same number leads to another one.
    return hasCurrentRow() ? m_position + 1 : 0;
}

void Recordset::gotoBookmark(int bookmark)
{
    if (bookmark < 1 || bookmark > m_rows.size())
        throw DbError::noCurrentRow();
    m_position = bookmark - 1;
    moved();
}

} // namespace db
