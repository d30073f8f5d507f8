/*
 * Serves the opening stock grid to a table view from two stores: the rows as read and, by row
 * number, the texts typed over them. A quantity shows the typed text if there is one, else the
 * read value to three decimals, while the rows stay unchanged for the save to compare with.
 */
#include "stock/opening_stock_model.h"

#include <QStringList>

namespace stock {

// Typed texts are kept by row number, so they must go when the rows are replaced, or they would
// show against other items. The reset also makes a view drop its current cell.
void OpeningStockModel::setRows(QVector<OpeningStock::Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_typed.clear();
    endResetModel();
}

QString OpeningStockModel::quantityText(int row) const
{
    const auto typed = m_typed.constFind(row);
    return typed != m_typed.cend() ? *typed : m_rows.at(row).qty.toString(3);
}

void OpeningStockModel::setQuantityText(int row, const QString& text)
{
    // Text that is no quantity is kept too; the signal makes the view redraw this one cell.
    m_typed.insert(row, text);
    const QModelIndex cell = index(row, kQuantityColumn);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

int OpeningStockModel::rowCount(const QModelIndex& parent) const
{
    // The cells of a table have no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int OpeningStockModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant OpeningStockModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const OpeningStock::Row& row = m_rows.at(index.row());
    if (role == Qt::TextAlignmentRole && index.column() == kQuantityColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return QStringLiteral("%1").arg(row.itemCode, 4, 10, QLatin1Char('0'));
    case 1:
        return row.itemName;
    case 2:
        return row.packing;
    default:
        return quantityText(index.row());
    }
}

QVariant OpeningStockModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole && section == kQuantityColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    static const QStringList labels{QStringLiteral("Item Code:"), QStringLiteral("Item Name:"),
                                    QStringLiteral("Packing:"), QStringLiteral("Quantity")};
    return labels.value(section);
}

} // namespace stock

#include "moc_opening_stock_model.cpp"
