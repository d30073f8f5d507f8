#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "platform/db/shown_entries.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <optional>
#include <stdexcept>

namespace records {

// "INSERT INTO table (columns) VALUES (?, ...)": one placeholder per column.
// Every name is checked as an identifier.
QString rowInsertSql(const QString& table, const QStringList& columns);
// "UPDATE table SET column = ?, ... WHERE keyColumn = ?": the values bound in
// that order. Every name is checked as an identifier.
QString rowUpdateSql(const QString& table, const QStringList& columns, const QString& keyColumn);

// A write refused because another row holds the text of a unique column
// (MasterRecord::requireUniqueText); the window says so in its own words.
class TextTaken : public std::runtime_error {
public:
    explicit TextTaken(const QString& column)
        : std::runtime_error("The text is stored in another row."), m_column(column)
    {
    }
    const QString& column() const { return m_column; }

private:
    QString m_column;
};

// The statements of the record navigator (MasterForm) over one table keyed by
// a whole number: each move reads one row afresh in key order. Every table and
// column name is checked as an identifier when it is set. Writes announce that
// the table changed, so lists of it elsewhere refill.
class MasterRecord {
public:
    enum class Move { First, Last, After, Before };

    // The table walked, its key column and the columns a row shows (the key among them).
    void setTable(db::Database& database, const QString& table, const QString& keyColumn,
                  const QStringList& columns);
    // Rows are read joined to a lookup table on foreignKey = lookupKey (rows whose
    // lookup row is missing are not read); lookupColumns of it join the row's
    // columns. A lookup table registered as a list of codes keeps the code a
    // row is written with until the write commits (refused when it was deleted).
    void setLookup(const QString& foreignKey, const QString& lookupTable, const QString& lookupKey,
                   const QStringList& lookupColumns);
    // Rows whose lookup row is missing are read as well, their lookup columns null.
    void keepRowsWithoutLookup(bool keep) { m_keepRowsWithoutLookup = keep; }

    // Only the rows this condition keeps are walked, listed and counted (the
    // condition's values bound); new ids still run over the whole table.
    void setRowFilter(const QString& condition, const QVariantList& values);

    db::Database& database() const { return *m_database; }
    const QString& table() const { return m_table; }
    const QString& keyColumn() const { return m_key; }

    // The row a move lands on: the first or last of the table, or the nearest
    // after or before `id`; nothing when there is none. Throws db::DbError.
    std::optional<QSqlRecord> rowAt(Move move, int id = 0) const;
    // Every row walked, in key order: the snapshot of a navigator that keeps one.
    QVector<QSqlRecord> rows() const;
    // The row of one key, when it is among those walked.
    std::optional<QSqlRecord> rowOf(int id) const;
    int rowCount() const;
    // The largest key listed (through the lookup join when there is one).
    QVariant lastKey() const;
    // The largest id plus one, 1 for an empty table; "Overflow" beyond `largest`.
    // Only shown before a save: insertRow takes the key again.
    int nextId(qlonglong largest) const;
    // In one transaction; refused (db::CodeRefusal) while a column registered
    // as naming the table's codes names the row (db::refuseCodeInUse).
    void deleteRow(int id);
    // One row written with these columns; the update's first column is the key
    // and is matched, not written. A new row's key (the first column) is the
    // one shown while no row holds it, otherwise the next free one, taken under
    // the key's lock (another workstation may have taken the shown one); the
    // key written is returned.
    int insertRow(const QStringList& columns, const QVariantList& values, qlonglong largest);
    // With the row as the window showed it, an update of an entry of a list
    // of codes deleted since and its number given again is refused.
    void updateRow(const QStringList& columns, const QVariantList& values, const QSqlRecord& rowShown = {});
    // A written column no two rows may hold alike (trimmed, without regard to
    // case): insertRow and updateRow look for it inside their transaction,
    // under a lock on the table's names, and throw TextTaken when another row
    // holds it, so two workstations storing one text at once store it once.
    void requireUniqueText(const QString& column);
    // The entries the window showed chosen for the columns it writes next:
    // insertRow and updateRow refuse a row naming one whose number now
    // belongs to another entry (db::refuseReplacedEntries), nothing stored.
    void setShownChoices(const db::ShownChoices& chosen) { m_shownChoices = chosen; }

    // The rows of a lookup table for a list of codes: its id and its name, in id order.
    static db::BoundQuery lookupQuery(const QString& table, const QString& idColumn, const QString& nameColumn);

private:
    QString qualified(const QString& column) const;
    // The condition of the rows walked joined to `condition`, as a WHERE clause
    // (empty when there is neither); `params` receives the values to bind.
    QString whereClause(const QString& condition, QVariantList& params) const;
    // The table, joined to the lookup table when there is one.
    QString fromClause() const;
    QString selectSql(const QString& where, bool descending, bool keyOnly = false, bool oneRow = true) const;

    db::Database* m_database = nullptr;
    QString m_table;
    QString m_key;
    QStringList m_columns;
    QString m_foreignKey;
    QString m_lookupTable;
    QString m_lookupKey;
    QStringList m_lookupColumns;
    bool m_keepRowsWithoutLookup = false;
    QString m_rowFilter;
    QVariantList m_rowFilterValues;
    QStringList m_uniqueTexts;
    // Under the lock of the table's names: throws TextTaken when a row other
    // than exceptId's holds the text a unique column is written with.
    void refuseTakenTexts(const QStringList& columns, const QVariantList& values, const QVariant& exceptId);
    // The codes the row names through columns registered as references
    // (db::registerCodeReference) are not deleted meanwhile.
    void refuseDeletedCodes(const QStringList& columns, const QVariantList& values);
    // The entries of shownChoices the row names are still those shown.
    void refuseReplacedEntries(const QStringList& columns, const QVariantList& values);
    db::ShownChoices m_shownChoices;
};

} // namespace records
