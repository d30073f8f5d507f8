#pragma once

#include "platform/db/database_fwd.h"
#include "platform/db/shown_entries.h"

#include <QVariant>
#include <QVariantList>
#include <QVector>

namespace records {

// The record class behind a batch-edited grid whose rows belong to one key
// chosen in the window's lists (BatchGridSettings::keyLists): the key is the
// ids chosen, in the lists' order; each row's values are in the order of the
// grid's columns. Rows have no stored key of their own: a row is written, or
// deleted, under the key by the values it holds.
class KeyedGridRecord {
public:
    explicit KeyedGridRecord(db::Database& database) : m_database(database) {}
    virtual ~KeyedGridRecord() = default;
    KeyedGridRecord(const KeyedGridRecord&) = delete;
    KeyedGridRecord& operator=(const KeyedGridRecord&) = delete;

    db::Database& database() const { return m_database; }

    // The key's stored rows, in the order shown. Throws db::DbError.
    virtual QVector<QVariantList> readRows(const QVariantList& key) = 0;
    // Writes every row under the key in one transaction: the stored row of the
    // row's own key is updated, or the row is inserted. Rows of the key that
    // are not among them stay. On a failure nothing of the save remains.
    virtual void saveRows(const QVariantList& key, const QVector<QVariantList>& rows) = 0;
    // Deletes the stored row of the row's own key under the key.
    virtual void deleteRow(const QVariantList& key, const QVariantList& row) = 0;

    // The key's entries as the window showed them when it read the rows, for
    // the next saveRows to compare, in its transaction, with the entries
    // their numbers name then (db::refuseReplacedEntries).
    void setShownKey(QVector<db::ShownEntry> shown) { m_shownKey = std::move(shown); }

protected:
    const QVector<db::ShownEntry>& shownKey() const { return m_shownKey; }

private:
    db::Database& m_database;
    QVector<db::ShownEntry> m_shownKey;
};

} // namespace records
