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
    explicit RelatedRowsRefusal(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description)
    {
    }
    const QString& description() const { return m_description; }

private:
    QString m_description;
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
    // rule of the database (rows that refer to it) throws RelatedRowsRefusal;
    // any other failure is thrown as it came. After the commit the member's
    // tables are announced as changed.
    void save(const BatchGridChanges& changes);

    // Whether a stored row, other than those with the keys given, holds this
    // text in the column (trimmed, without regard to case). Members whose grid
    // refuses duplicates answer it; the others hold none. Throws db::DbError.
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
    db::Database& m_database;
};

} // namespace records
