#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <stdexcept>

namespace records {

// One stored row of a batch-edited grid: the key the table gives it and one
// value per column of the grid, in the grid's order.
struct BatchGridRow {
    QVariant key;
    QVariantList values;
};

// Every change a Save sends in one batch.
struct BatchGridChanges {
    QVariantList deletedKeys;
    QVector<BatchGridRow> changedRows;
    // One value per column of the grid, in the grid's order.
    QVector<QVariantList> newRows;

    bool isEmpty() const { return deletedKeys.isEmpty() && changedRows.isEmpty() && newRows.isEmpty(); }
};

// The database refused to delete a row because other rows refer to it.
class RelatedRowsRefusal : public std::runtime_error {
public:
    // `reason`: what names the row, in the user's words (db::CodeRefusal);
    // empty when a rule of the database refused without saying.
    explicit RelatedRowsRefusal(const QString& description, const QString& reason = QString())
        : std::runtime_error(description.toStdString()), m_description(description), m_reason(reason)
    {
    }
    const QString& description() const { return m_description; }
    const QString& reason() const { return m_reason; }

private:
    QString m_description;
    QString m_reason;
};

// A save refused because a name it writes is another row's, compared as
// names are (db::nameKey): `message` names the column's rule, `name` the text.
class NameTaken : public std::runtime_error {
public:
    NameTaken(int column, const QString& message, const QString& name);
    int column() const { return m_column; }
    const QString& name() const { return m_name; }
    // The rule's message followed by the name.
    QString text() const;

private:
    int m_column;
    QString m_message;
    QString m_name;
};

// The record class behind a batch-edited grid (BatchGridForm): a member reads
// its rows and writes one row of each kind; save() sends a whole batch in one
// transaction. Values travel in the order of the grid's columns.
class BatchGridRecord {
public:
    explicit BatchGridRecord(db::Database& database) : m_database(database) {}
    virtual ~BatchGridRecord() = default;
    BatchGridRecord(const BatchGridRecord&) = delete;
    BatchGridRecord& operator=(const BatchGridRecord&) = delete;

    db::Database& database() const { return m_database; }

    // The rows the grid lists, in the order shown. Throws db::DbError.
    virtual QVector<BatchGridRow> readRows() = 0;

    // Writes the deletions, then the changed rows, then the new rows, in one
    // transaction: on any failure nothing of the batch remains. A row another
    // workstation deleted meanwhile is passed over. A deletion refused by a
    // rule of the database (rows that refer to it) or by the member
    // (db::CodeRefusal) throws RelatedRowsRefusal; a name of a unique column
    // that another row holds, NameTaken; any other failure is thrown as it
    // came. After the commit the member's tables are announced as changed.
    void save(const BatchGridChanges& changes);

    // The texts of the column are names no two rows hold alike, compared
    // trimmed, without case or accents (db::nameKey), as valueStored does:
    // save() refuses a batch that writes one twice, or one a stored row
    // holds (other than the rows the batch deletes or changes). It looks
    // under a lock on each folded name written (`scope` and the name), so
    // two workstations saving one name at once store it once.
    void requireUniqueNames(int column, const QString& scope, const QString& message);

    // Whether a stored row, other than those with the keys given, holds this
    // text in the column (trimmed, without case or accents, as db::nameKey
    // compares). Members whose grid refuses duplicates answer it; the others
    // hold none. Throws db::DbError.
    virtual bool valueStored(int column, const QString& text, const QVariantList& exceptKeys)
    {
        (void)column;
        (void)text;
        (void)exceptKeys;
        return false;
    }

protected:
    virtual void deleteRow(const QVariant& key) = 0;
    virtual void updateRow(const QVariant& key, const QVariantList& values) = 0;
    virtual void insertRow(const QVariantList& values) = 0;
    // The tables a save writes, announced as changed.
    virtual QStringList tables() const = 0;

private:
    struct UniqueNames {
        int column;
        QString scope;
        QString message;
    };
    void refuseTakenNames(const BatchGridChanges& changes);

    db::Database& m_database;
    QVector<UniqueNames> m_uniqueNames;
};

} // namespace records
