#pragma once

#include <QVariant>
#include <QVariantList>
#include <QVector>

namespace fees {

// The record class behind a keyed grid window (KeyedGridForm): the rows of
// one key (the ids chosen in the window's lists, in their order), each row's
// values in the order of the grid's columns.
class KeyedGridRecord {
public:
    KeyedGridRecord() = default;
    virtual ~KeyedGridRecord() = default;
    KeyedGridRecord(const KeyedGridRecord&) = delete;
    KeyedGridRecord& operator=(const KeyedGridRecord&) = delete;

    // The key's stored rows, in the order shown. Throws db::DbError.
    virtual QVector<QVariantList> readRows(const QVariantList& key) = 0;
    // Writes every row under the key in one transaction: the stored row of the
    // row's own key is updated, or the row is inserted. Rows of the key that
    // are not among them stay. On a failure nothing of the save remains.
    virtual void saveRows(const QVariantList& key, const QVector<QVariantList>& rows) = 0;
    // Deletes the stored row of the row's own key under the key.
    virtual void deleteRow(const QVariantList& key, const QVariantList& row) = 0;
};

} // namespace fees
