/*
 * Lays out the grid's rows: for each class and division a block of one row per week day, closed by
 * a separator row.
 */
#include "timetable/grid_layout.h"

#include "timetable/cell_text.h"

#include <algorithm>

namespace timetable {

QVector<LayoutRow> layoutRows(const QVector<LayoutClass>& classes)
{
    QVector<LayoutRow> rows;
    int lastDivisions = 0;
    for (const LayoutClass& laid : classes) {
        // Classes without days or divisions get no rows and do not affect the trailing rows.
        const int days = std::min(6, laid.weekDays);
        if (days <= 0 || laid.divisions.isEmpty())
            continue;
        bool firstOfClass = true;
        for (const QString& division : laid.divisions) {
            const int blockFirst = int(rows.size());
            for (int day = 0; day < days; ++day) {
                LayoutRow row;
                row.classId = laid.classId;
                // The class name stands on its first row only, the division on each block's first.
                row.className = firstOfClass ? laid.className : QString();
                row.division = day == 0 ? division : QString();
                row.blockDivision = division;
                row.day = dayCodes().at(day);
                row.dayIndex = day;
                row.blockFirstRow = blockFirst;
                rows << row;
                firstOfClass = false;
            }
            LayoutRow separator;
            separator.classId = laid.classId;
            separator.blockDivision = division;
            separator.blockFirstRow = blockFirst;
            rows << separator;
        }
        lastDivisions = int(laid.divisions.size());
    }
    // Empty rows close the grid: a last class with 2 divisions adds 2 + 2 = 4.
    if (!rows.isEmpty())
        rows.resize(rows.size() + lastDivisions + 2);
    return rows;
}

} // namespace timetable
