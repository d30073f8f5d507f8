#pragma once

#include "platform/db/database_fwd.h"
#include "platform/db/code_references.h"
#include "platform/db/id_limits.h"
#include "platform/db/rows_naming_key.h"
#include "platform/db/shown_entries.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>

class QSqlRecord;

namespace records {

// What an operation of a code-table record gives back: nothing, a value (the
// new id of an insert), or the error result. Callers only ask isError(); the
// failure itself has already been shown by the record.
class RecordResult {
public:
    static constexpr int ErrorNumber = 200;

    static RecordResult empty() { return RecordResult(); }
    static RecordResult of(const QVariant& value) { return RecordResult(value, false); }
    static RecordResult error() { return RecordResult(QVariant(ErrorNumber), true); }
    // Refused, nothing shown: another row holds the text of this unique column.
    static RecordResult taken(const QString& column)
    {
        RecordResult result = error();
        result.m_takenColumn = column;
        return result;
    }

    // Not stored, nothing shown: rows still name the key the new entry would
    // take (`question` asks the office whether to go on).
    static RecordResult namedByRows(const QStringList& rows, const QString& question)
    {
        RecordResult result = error();
        result.m_namingRows = rows;
        result.m_question = question;
        return result;
    }

    bool isError() const { return m_error; }
    QVariant value() const { return m_value; }
    // The unique column whose text another row holds; empty for other results.
    QString takenColumn() const { return m_takenColumn; }
    // The rows naming the new entry's key, in words, and the question; empty
    // for other results.
    QStringList namingRows() const { return m_namingRows; }
    QString question() const { return m_question; }

private:
    RecordResult() = default;
    RecordResult(QVariant value, bool error) : m_value(std::move(value)), m_error(error) {}
    QVariant m_value;
    bool m_error = false;
    QString m_takenColumn;
    QStringList m_namingRows;
    QString m_question;
};

// Where a code table lives. Every name is checked as an identifier before use.
struct CodeTableColumns {
    QString table;
    // The numeric key. When it equals nameColumn, the name is the key: no id is
    // made, the list runs in name order and an insert writes only the name.
    QString keyColumn;
    QString nameColumn;
    // Further columns written and read with the record (see field()/setField()).
    QStringList extraColumns;
    // Whether the row with id 0 (the "none" row of several tables) is listed.
    bool listsIdZero = false;
    // New ids are 16-bit in the windows: beyond this the insertion fails.
    int largestId = db::kLargestSmallId;
    // Text columns (the name column among them) no two rows may hold alike,
    // compared trimmed and without regard to case. The insert and the update
    // check them inside their transaction, under a lock on the table's names,
    // so two workstations storing one name at once store it once; the second
    // gets RecordResult::taken. An empty text is not checked.
    QStringList uniqueColumns = {};
};

// The record class of a code table: an id and a name (and, in some members,
// further columns), with find, insert and update on one connection. A member
// configures the table and adds the operations under its own names, e.g.
//
//     class Caste : public records::CodeTableRecord {
//         RecordResult InsertCaste() { return insertRecord(); }  ...
//     };
//
// Insert and update run in one transaction each, with every value bound, and
// announce that the table changed (heard after the commit); so does a delete.
// A failure is rolled back, shown (ui::showFailure: the failure's description,
// OK only, the program's title), and given as RecordResult::error().
//
// Hooks for members with more than an id and a name:
//  - extraColumns and field()/setField(): plain further columns.
//  - writeDependents(key, inserting): further statements inside the insert's or
//    update's transaction (e.g. rows of a child table deleted and inserted again).
//  - readDependents(key): after a row was found, read what belongs to it.
//  - NewNo(): the next id, read inside the inserting transaction.
//  - valueInUse(): the duplicate check of a text column, trimmed and without
//    regard to case or accents, for members that refuse names already stored.
class CodeTableRecord {
public:
    CodeTableRecord(db::Database& database, CodeTableColumns columns);
    virtual ~CodeTableRecord();
    CodeTableRecord(const CodeTableRecord&) = delete;
    CodeTableRecord& operator=(const CodeTableRecord&) = delete;

    // Properties: reading gives back what was written.
    QVariant id() const { return m_id; }
    void setId(const QVariant& id) { m_id = id; }
    QVariant name() const { return m_name; }
    void setName(const QVariant& name) { m_name = name; }
    QVariant field(const QString& column) const;
    void setField(const QString& column, const QVariant& value);
    // The entries the window showed chosen for the further columns: a write
    // naming one whose number now belongs to another entry is refused
    // (db::refuseReplacedEntries), nothing stored.
    void setShownChoices(const db::ShownChoices& chosen) { m_shownChoices = chosen; }

    // Adds a row under a new id (NewNo) with the name and the further columns;
    // the result is the new id (nothing when the name is the key). Where rows
    // still name the key the entry takes (an entry deleted while they named
    // it), in any form the rule of stored keys reads as that key, nothing is
    // stored and the result names them (RecordResult::namedByRows): the entry
    // then becomes the one they name, which the office is asked first; once it
    // agreed to those rows (agreeToNamingRows), the insert stores it while no
    // other row names it, and writes those rows in its spelling.
    RecordResult insertRecord();
    void agreeToNamingRows(const QStringList& rows) { m_agreedNamingRows = rows; }
    // Rewrites the name and the further columns of the row with this key
    // (also when no row has it).
    RecordResult updateRecord(const QVariant& key);
    // Loads the row with this key; when none is found the properties keep their values.
    RecordResult findRecord(const QVariant& key);

    // The keys of the listed rows in key order. Throws db::DbError.
    QVariantList listedKeys() const;
    // Deletes the row with this key, in one transaction; refused
    // (db::CodeRefusal) while a column registered as naming the table's codes
    // names it (db::refuseCodeInUse). Throws db::DbError.
    virtual void deleteRow(const QVariant& key);
    // Whether a row (other than the one with exceptKey, when given) holds this
    // text in the column, compared trimmed and without regard to case. Throws db::DbError.
    bool valueInUse(const QString& column, const QString& text, const QVariant& exceptKey = QVariant()) const;

    db::Database& database() const { return m_database; }
    const CodeTableColumns& columns() const { return m_columns; }
    bool nameIsKey() const;

protected:
    // The largest id plus one, 1 for an empty table; fails beyond largestId.
    virtual int NewNo();
    // Inside a write's transaction, before the row is written (`key` is the
    // stored row's key on an update, null on an insert): what a member checks
    // against the row as stored. Nothing by default.
    virtual void beforeWrite(const QVariant& key);
    virtual void writeDependents(const QVariant& key, bool inserting);
    virtual void readDependents(const QVariant& key);
    // The codes writeDependents names (a class's groups), whose locks a write
    // takes first, with those of the row's own columns. None by default.
    virtual QVector<db::NamedCodes> dependentCodes() const;

private:
    // First in a write's transaction: the locks of the codes it names, so
    // that the stored rows it keeps are read under them.
    void lockNamedCodes();
    QString selectColumns() const;
    // The value a write stores in the column: the name or a further column.
    QVariant writtenValue(const QString& column) const;
    // Under the lock of the table's names: the first unique column whose
    // text another row (other than exceptKey's) holds; empty when none.
    QString takenUniqueColumn(const QVariant& exceptKey);
    // Under the key's lock: the rows still naming the key, in any form.
    QVector<db::RowsInForms> rowsNamingKey(const QVariant& key);
    QString namingRowsQuestion(const QVariant& key, const QStringList& rows) const;

    db::Database& m_database;
    CodeTableColumns m_columns;
    QVariant m_id;
    QVariant m_name;
    // The name the entry was found with: an update of an entry deleted since
    // and its number given again is refused.
    QString m_nameFound;
    QVariantMap m_fields;
    db::ShownChoices m_shownChoices;
    QStringList m_agreedNamingRows;
};

} // namespace records
