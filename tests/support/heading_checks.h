#pragma once

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>

namespace testsupport {

// The shown column headings of a grid narrower than their text, each as
// "heading (has/needs)": the room the header itself asks for a heading.
inline QStringList cutHeadings(const QTableView* grid)
{
    QStringList cut;
    const QHeaderView* header = grid->horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const int needs = header->sectionSizeHint(column);
        if (header->sectionSize(column) < needs)
            cut << QStringLiteral("%1 (%2/%3)")
                       .arg(grid->model()->headerData(column, Qt::Horizontal).toString())
                       .arg(header->sectionSize(column))
                       .arg(needs);
    }
    return cut;
}

} // namespace testsupport
