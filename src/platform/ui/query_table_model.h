#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace ui {

// A read-only grid over a record class's query: every row of the result, the
// row's id kept in the model (never in a hidden cell), the shown columns with
// their headings. Dates show as dd/mm/yyyy.
class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The id of each row sits in Qt::UserRole of each of its cells as well.
    static constexpr int IdRole = Qt::UserRole;

    explicit QueryTableModel(QObject* parent = nullptr);

    // Where the rows come from. `idColumn` is the query column holding each
    // row's id (-1: none); `shownColumns` are the query columns shown, in order
    // (empty: every column).
    void setSource(db::Database& database, db::BoundQuery query, int idColumn = -1,
                   QList<int> shownColumns = {});
    void setFilterValues(const QVariantList& values);
    void setHeadings(const QStringList& headings);
    // Query columns shown as dates (dd/mm/yyyy), whichever form the database returned.
    void setDateColumns(const QList<int>& queryColumns);
    // Refills whenever a record class announces that one of these tables changed.
    void refillOn(const QStringList& tables);
    // An empty row after the last one, as pick lists that end in a blank line show.
    void setTrailingBlankRow(bool shown);

    // Runs the query again. Throws db::DbError when it fails.
    void refill();
    // No rows until the next refill.
    void clearRows();

    // The rows the query returned (a trailing blank row not counted).
    int recordCount() const { return int(m_rows.size()); }
    QVariant idAt(int row) const;
    // The row of that id, or -1.
    int rowOfId(const QVariant& id) const;
    // Any column of the query (shown or not) of a row.
    QVariant valueAt(int row, int queryColumn) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void refilled();

private:
    void tableChanged(const QString& table);
    int queryColumnOf(int shownColumn) const;

    db::Database* m_database = nullptr;
    db::BoundQuery m_query;
    int m_idColumn = -1;
    QList<int> m_shownColumns;
    int m_queryColumnCount = 0;
    QStringList m_headings;
    QSet<int> m_dateColumns;
    QStringList m_watchedTables;
    bool m_trailingBlankRow = false;
    std::vector<QVariantList> m_rows;
};

} // namespace ui
