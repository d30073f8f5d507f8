#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The rows of the timetable grid below its two heading rows: for each class
// one block per division of the year, one row per week day, each block
// followed by an empty row; the classes one below the other in the order
// given, then empty rows (one more than the last class's divisions, and two).
namespace timetable {

struct LayoutClass {
    int classId = 0;
    QString className;
    int weekDays = 0;
    QStringList divisions;
    int periodsPerDay = 0;
};

struct LayoutRow {
    int classId = 0;        // on every row of the class's blocks, separators included
    QString className;      // on the class's first row only
    QString division;       // on the first row of each block only
    QString blockDivision;  // the division of the block the row belongs to
    QString day;            // the day code of a day row
    int dayIndex = -1;      // 0 = Monday; -1 on separator and trailing rows
    int blockFirstRow = -1; // index (in this list) of the block's first row
};

// The first row of the grid's class rows.
constexpr int kFirstClassRow = 2;
// The columns before the first period column.
constexpr int kClassIdColumn = 0;
constexpr int kClassColumn = 1;
constexpr int kDivisionColumn = 2;
constexpr int kDayColumn = 3;
constexpr int kFirstPeriodColumn = 4;

// Classes without a division or without week days add no rows.
QVector<LayoutRow> layoutRows(const QVector<LayoutClass>& classes);

} // namespace timetable
