#pragma once

#include "platform/db/database_fwd.h"
#include "platform/db/shown_entries.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <stdexcept>
#include <utility>

namespace stores {

// The failure of opening a stores record object: the window that creates the
// object reports it in its own words and closes.
class StoresOpenError : public std::runtime_error {
public:
    StoresOpenError(const QString& source, const QString& description)
        : std::runtime_error(description.toStdString()), m_source(source), m_description(description)
    {
    }
    static constexpr int Number = 100;
    int number() const { return Number; }
    const QString& source() const { return m_source; }
    const QString& description() const { return m_description; }

private:
    QString m_source;
    QString m_description;
};

// Where a stores master lives: its table, code column, browsing order and the
// source named when the table cannot be opened. Every name is checked as an
// identifier; the order is a list of columns.
struct StoresTable {
    QString table;
    QString codeColumn;
    QStringList orderColumns;
    QString errorSource;       // e.g. "Class.Location"
    // Columns an insert writes, the code first; an update writes them all but the code.
    QStringList writtenColumns;
    // An edit finds its row from the first row on, not from the current one.
    bool updateSearchesFromFirst = false;
    // The code is text typed by the user and compared as it stands (CodeText,
    // FindText, DeleteText); such a member proposes no new code.
    bool textKey = false;
    // Written columns that name a code of another list (column, code table):
    // the code stays until the write commits, and a code deleted meanwhile
    // refuses the write (db::refuseDeletedCodes); 0 names nothing.
    QVector<std::pair<QString, QString>> namedCodes = {};
    // A column kept as name_key of a written column (key column, name
    // column): every insert and update writes it with the name, so that a
    // search by name can probe an index of it. None when the key is empty.
    std::pair<QString, QString> nameKey = {};
};

// The record class of a stores master (locations, units, item categories,
// item groups, items): the whole table held in browsing order, one row current
// and loaded into the member's properties, with saving by the pending Action,
// deleting, moving to a record number, finding by code and the next free code.
//
// The rows are those read when the object was created plus the rows it added
// (appended at the end, whatever their order), less those it deleted; rows
// other windows add are seen by the next object. Every write runs in one
// transaction on the program's connection, so a refused code (the table's
// key) leaves neither the table nor the held rows changed, and is thrown to
// the caller (db::DbError). A member gives its table (StoresTable), loads its
// properties from a row (LoadFields), gives the values it writes (rowValues),
// clears its properties (Clear) and, when it must, removes rows of other
// tables with its own (deleteDependents, inside the delete's transaction).
class StoresRecord {
public:
    enum PendingAction { Browsing = 0, Adding = 1, Editing = 2 };

    StoresRecord(db::Database& database, StoresTable table);
    virtual ~StoresRecord();
    StoresRecord(const StoresRecord&) = delete;
    StoresRecord& operator=(const StoresRecord&) = delete;

    int Action() const { return m_action; }
    void setAction(int action) { m_action = action; }
    // A member with a text key gives and takes here its code's number.
    int Code() const { return m_table.textKey ? m_codeText.trimmed().toInt() : m_code; }
    void setCode(int code)
    {
        if (m_table.textKey)
            m_codeText = QString::number(code);
        else
            m_code = code;
    }
    // The code of a member with a text key.
    QString CodeText() const { return m_codeText; }
    void setCodeText(const QString& code) { m_codeText = code; }

    // Action 1 inserts the properties as a new row (Action stays 1); Action 2
    // writes them into the row of Code (then Action is 0); anything else writes nothing.
    void SaveRecord();
    // The next insert's Code is one the window offered (not one the user
    // typed): when another workstation has stored a row under it meanwhile,
    // the row goes under the next free code, which Code then gives.
    void setOfferedCode(bool offered) { m_offeredCode = offered; }
    // The entries the window showed chosen for the columns of namedCodes: a
    // save naming one whose number now belongs to another entry is refused
    // (db::refuseReplacedEntries), nothing stored.
    void setShownChoices(const db::ShownChoices& chosen) { m_shownChoices = chosen; }
    // Deletes the row of the code when it is found from the current row on;
    // the row before it becomes current (the new first row when it was the
    // first), or the properties are cleared when none is left.
    void Delete(int code);
    // Empties the properties (Action unchanged).
    virtual void Clear() = 0;
    // Makes record number n (1 = first) current and loads it; a number outside
    // the rows keeps the current row (and reloads it). Never fails.
    void RecMove(int n);
    int recordcount() const { return int(m_rows.size()); }
    // The current row's number (1-based); -1 for an empty table, -3 past the last row.
    int curposition() const;
    // From the first row, the row of that code becomes current and is loaded;
    // false when none has it, and then no row is current.
    bool Find(qint64 code);
    // The largest code stored plus one, 1 for an empty table.
    int NewCode();
    // Find and Delete of a member with a text key: Find compares the code
    // without its outer blanks, Delete the code as given. (Find and Delete
    // with a number compare such a member's codes by their numbers.)
    bool FindText(const QString& code);
    void DeleteText(const QString& code);

    db::Database& database() const { return m_database; }
    const StoresTable& table() const { return m_table; }

protected:
    // Reads the table; a member's constructor calls it last. Throws StoresOpenError.
    void OpenRecordset();
    // A column of the current row (null when there is none).
    QVariant column(const QString& name) const;
    // Keeps a value another statement wrote into the current row's column.
    void setHeldColumn(const QString& name, const QVariant& value);
    // Loads the current row into the properties.
    virtual void LoadFields() = 0;
    // The values of writtenColumns, in order, from the properties.
    virtual QVariantList rowValues() const = 0;
    // Further statements of a delete, inside its transaction, before the row
    // goes: the member's own rows of other tables, which name the row.
    virtual void deleteDependents(int code) { (void)code; }
    // The checks of a member that decide a write of its properties, inside the
    // write's transaction before the row is written: its locks first, then
    // what it reads; they throw (stores::SaveRefused) to refuse the write.
    virtual void checkWrite(bool adding) { (void)adding; }
    // Flags stored as one letter: only 'N' (blanks trimmed) reads as cleared.
    static bool flagSet(const QVariant& stored);
    static QString flagLetter(bool set) { return set ? QStringLiteral("Y") : QStringLiteral("N"); }

private:
    void InsertRow();
    void UpdateRow();
    // The row of the code from `from` on (0-based); -1 when none.
    int findFrom(int from, qint64 code) const;
    int findKeyFrom(int from, const QVariant& key) const;
    bool findKey(const QVariant& key);
    void deleteKey(const QVariant& key);
    // The insert and the update of the written columns (the update's without
    // the code), each with the kept name key beside them when there is one;
    // the values bound are those of the columns, then the name for the key.
    QString insertSql() const;
    QString updateSql(const QStringList& columns) const;
    QVariantList withNameKey(const QStringList& columns, QVariantList values) const;
    // Inside a write's transaction: the codes of namedCodes among `values`.
    // An update (`storedKey`, the row's code) keeps those the stored row
    // names already as they stand, gone under an earlier release or not.
    void refuseDeletedCodes(const QStringList& columns, const QVariantList& values,
                            const QVariant& storedKey = QVariant());
    QVariant currentKey() const;
    int columnIndex(const QString& name) const;
    bool hasCurrentRow() const { return m_position >= 0 && m_position < m_rows.size(); }

    db::Database& m_database;
    StoresTable m_table;
    QStringList m_columns;
    QVector<QVariantList> m_rows;
    int m_position = -1;
    int m_action = Browsing;
    int m_code = 0;
    QString m_codeText;
    bool m_offeredCode = false;
    db::ShownChoices m_shownChoices;
};

} // namespace stores
