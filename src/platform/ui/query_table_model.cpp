/*
 * Keeps a query's whole result in memory and serves it to Qt views. setSource only stores the
 * query; refill runs it and swaps the rows in, whether called directly or because a watched table
 * was announced as changed. Rows hold every query column, and shown columns are mapped to them on
 * each read, so ids and unshown values stay reachable.
 */
#include "platform/ui/query_table_model.h"

#include "platform/db/database.h"
#include "platform/db/table_changes.h"
#include "platform/ui/failure.h"
#include "platform/ui/lookup_combo.h"

#include <QDate>
#include <QSqlRecord>

namespace ui {

QueryTableModel::QueryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void QueryTableModel::setSource(db::Database& database, db::BoundQuery query, int idColumn,
                                QList<int> shownColumns)
{
    // Only the address is kept and each refill uses it, so the database must outlive them.
    m_database = &database;
    m_query = std::move(query);
    m_idColumn = idColumn;
    m_shownColumns = std::move(shownColumns);
}

void QueryTableModel::setFilterValues(const QVariantList& values)
{
    m_query.params = values;
}

void QueryTableModel::setHeadings(const QStringList& headings)
{
    m_headings = headings;
    // Without columns the range would end at -1, which is no valid section.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void QueryTableModel::setDateColumns(const QList<int>& queryColumns)
{
    m_dateColumns = QSet<int>(queryColumns.begin(), queryColumns.end());
}

void QueryTableModel::refillOn(const QStringList& tables)
{
    // Connects on the first non-empty list only; a second connection would refill twice for one
    // announcement.
    if (m_watchedTables.isEmpty() && !tables.isEmpty())
        connect(&db::TableChanges::instance(), &db::TableChanges::tableChanged, this,
                &QueryTableModel::tableChanged);
    m_watchedTables += tables;
}

void QueryTableModel::setTrailingBlankRow(bool shown)
{
    beginResetModel();
    m_trailingBlankRow = shown;
    endResetModel();
}

void QueryTableModel::tableChanged(const QString& table)
{
    for (const QString& watched : std::as_const(m_watchedTables)) {
        if (db::TableChanges::names(table, watched)) {
            // refill throws when the query fails, and an exception must not escape into Qt's
            // signal delivery. Returning after the first match gives one refill even if several
            // watched names fit.
            runShowingFailure([this] { refill(); });
            return;
        }
    }
}

void QueryTableModel::refill()
{
    // Rows are collected aside first, so a query that throws leaves the old rows and the views
    // untouched. Without a database the result is an empty model.
    std::vector<QVariantList> rows;
    int columns = 0;
    if (m_database) {
        QSqlQuery query = m_database->exec(m_query.sql, m_query.params);
        columns = query.record().count();
        while (query.next()) {
            QVariantList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row.append(query.value(c));
            rows.push_back(std::move(row));
        }
    }
    beginResetModel();
    m_rows = std::move(rows);
    // Changes inside the reset together with the rows, so views never see a new column count with
    // old rows.
    m_queryColumnCount = columns;
    endResetModel();
    emit refilled();
}

void QueryTableModel::clearRows()
{
    beginResetModel();
    // The column count is kept, so the grid still has its columns while empty.
    m_rows.clear();
    endResetModel();
}

int QueryTableModel::queryColumnOf(int shownColumn) const
{
    // With shown columns {2, 0}, shown column 1 is query column 0. A column past the list gives
    // -1, which valueAt answers with an empty value.
    return m_shownColumns.isEmpty() ? shownColumn : m_shownColumns.value(shownColumn, -1);
}

QVariant QueryTableModel::idAt(int row) const
{
    return valueAt(row, m_idColumn);
}

int QueryTableModel::rowOfId(const QVariant& id) const
{
    // Without an id column each row would yield an invalid value, which must not be compared with
    // the id sought.
    if (m_idColumn < 0)
        return -1;
    for (int row = 0; row < int(m_rows.size()); ++row)
        if (sameId(m_rows[size_t(row)].value(m_idColumn), id))
            return row;
    return -1;
}

QVariant QueryTableModel::valueAt(int row, int queryColumn) const
{
    // The trailing blank row ends up here: its index equals the number of stored rows, so its
    // cells and its id are empty.
    if (row < 0 || row >= int(m_rows.size()) || queryColumn < 0)
        return {};
    return m_rows[size_t(row)].value(queryColumn);
}

int QueryTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : recordCount() + (m_trailingBlankRow ? 1 : 0);
}

int QueryTableModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    if (!m_shownColumns.isEmpty())
        return int(m_shownColumns.size());
    // Before the first refill the headings supply the count, so they can show above an empty grid.
    return m_queryColumnCount > 0 ? m_queryColumnCount : int(m_headings.size());
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == IdRole)
        return idAt(index.row());
    if (role != Qt::DisplayRole)
        return {};
    const int column = queryColumnOf(index.column());
    const QVariant value = valueAt(index.row(), column);
    if (value.isNull())
        return QString();
    // Date columns are query column numbers, hence the mapped column. A value that gives no valid
    // date shows as blank, not as its raw text.
    if (m_dateColumns.contains(column)) {
        const QDate date = db::toDate(value);
        return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    return value.toString();
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section < m_headings.size() ? QVariant(m_headings.at(section)) : QVariant();
}

} // namespace ui

#include "moc_query_table_model.cpp"
