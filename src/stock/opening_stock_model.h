#pragma once

#include "stock/opening_stock.h"

#include <QAbstractTableModel>
#include <QHash>

namespace stock {

// The opening stock grid: the items as read and the quantities typed over
// them. A school's thousands of items are shown from the rows themselves, so
// the grid opens without building a cell object for each value.
class OpeningStockModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kQuantityColumn = 3;

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QVector<OpeningStock::Row> rows);
    int itemCode(int row) const { return m_rows.at(row).itemCode; }
    const QString& itemName(int row) const { return m_rows.at(row).itemName; }
    const Decimal& readQuantity(int row) const { return m_rows.at(row).qty; }
    // The quantity as the grid shows it: what was typed, else what was read.
    QString quantityText(int row) const;
    bool wasTyped(int row) const { return m_typed.contains(row); }
    void setQuantityText(int row, const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVector<OpeningStock::Row> m_rows;
    QHash<int, QString> m_typed;
};

} // namespace stock
