#pragma once

#include "platform/db/shown_entries.h"
#include "platform/db/transaction.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <type_traits>

namespace db {

class Database;

// A client-side copy of a query's rows that a window moves through and edits
// one row at a time, writing the edited row back to one table by its key.
// Writes are optimistic: an update only succeeds while the changed columns
// still hold the values read, so a row changed by another workstation in the
// meantime is refused instead of overwritten.
// Moving, reading or deleting without a current row throws DbError 3021.
class Recordset {
public:
    Recordset(Database& database, QString selectSql, QString table, QStringList keyColumns);

    // The connection the rows are read from and written to.
    Database& database() const { return m_database; }
    void open();
    void requery() { open(); }
    bool isOpen() const { return m_open; }
    void close();

    int recordCount() const { return int(m_rows.size()); }
    bool bof() const { return m_position < 0 || m_rows.isEmpty(); }
    bool eof() const { return m_position >= m_rows.size() || m_rows.isEmpty(); }
    bool hasCurrentRow() const { return !bof() && !eof(); }
    // 1 for the first row; -2 before the first, -3 after the last row.
    int absolutePosition() const;

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    QStringList columns() const { return m_columns; }
    QVariant value(const QString& column) const;
    void setValue(const QString& column, const QVariant& value);
    bool editPending() const { return m_editing; }
    // The current row as read or last written, whatever edit is pending.
    QVariant storedValue(const QString& column) const;
    // A value another statement stored in the current row: the row as read
    // takes it, and so does a pending edit that left the column as it was.
    void setStoredValue(const QString& column, const QVariant& value);
    bool addingNew() const { return m_adding; }

    void addNew();
    // The entries the window showed chosen for the columns the next update
    // writes: a row naming one whose number now belongs to another entry is
    // refused (refuseReplacedEntries), nothing written.
    void setShownChoices(const ShownChoices& chosen) { m_shownChoices = chosen; }
    void update();
    void cancelUpdate();
    // Deletes the current row at once; the row after it becomes current.
    void deleteCurrent();

    // The current row's index, usable with gotoBookmark while the rows stay loaded.
    int bookmark() const;
    void gotoBookmark(int bookmark);

    // Runs `write`, which writes through these rows (update, deleteCurrent),
    // as one outermost transaction (db::runInTransaction) and gives what it
    // gives. A round run again after another workstation's lock starts from
    // the rows, the current row and the pending edit as they were before the
    // first round, and a write that fails for good leaves them so: only a
    // committed round's changes stay.
    template <typename Write>
    auto writeInTransaction(Write&& write) -> std::invoke_result_t<Write&>;

    std::function<void()> onMoveComplete;

private:
    // What the rows hold in memory; a write changes it only as its statement succeeds.
    struct HeldState {
        QVector<QVector<QVariant>> rows;
        int position;
        bool editing;
        bool adding;
        int positionBeforeAdd;
        QVector<QVariant> buffer;
        QVector<bool> changed;
    };
    HeldState heldState() const;
    // Puts the held state back; tells of a move when the current row changes with it.
    void restore(const HeldState& state);

    int columnIndex(const QString& column) const;
    void requireCurrentRow() const;
    void moved();
    void writeNewRow();
    void writeChangedRow();

    Database& m_database;
    QString m_selectSql;
    QString m_table;
    QStringList m_keyColumns;
    QStringList m_columns;
    QVector<QVector<QVariant>> m_rows;
    int m_position = -1;
    bool m_open = false;

    bool m_editing = false;
    bool m_adding = false;
    int m_positionBeforeAdd = -1;
    QVector<QVariant> m_buffer;
    QVector<bool> m_changed;
    ShownChoices m_shownChoices;
};

template <typename Write>
auto Recordset::writeInTransaction(Write&& write) -> std::invoke_result_t<Write&>
{
    const HeldState before = heldState();
    int rounds = 0;
    try {
        return runInTransaction(m_database, [&] {
            if (rounds++ > 0)
                restore(before);
            return write();
        });
    } catch (...) {
        restore(before);
        throw;
    }
}

} // namespace db
