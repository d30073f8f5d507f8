#pragma once

#include <QLatin1Char>
#include <QStringList>
#include <QTableWidget>

namespace testsupport {

// The grid as shown: per row, its first `columns` cells joined by "|", an
// empty cell as an empty text.
inline QStringList leadingCellRows(const QTableWidget* grid, int columns)
{
    QStringList rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < columns; ++column)
            cells << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The grid as shown: per row, the texts of its visible columns joined by "|".
inline QStringList visibleCellRows(const QTableWidget* grid)
{
    QStringList rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < grid->columnCount(); ++column)
            if (!grid->isColumnHidden(column))
                cells << grid->item(row, column)->text();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace testsupport
