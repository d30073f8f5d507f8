#pragma once

#include "timetable/week_balance.h"

#include <QString>
#include <QVector>

// How a week sits in its days: the free periods a teacher has between two of
// his lessons of one day (gaps) and the empty periods a division has between
// two of its lessons of one day (holes), each counted in periods. A break is
// no period: a lesson before a break and one after it leave no gap.
namespace timetable {

struct WeekShape {
    int gaps = 0;
    int holes = 0;
    int teacherDays = 0;  // days on which a teacher teaches
    int divisionDays = 0; // days on which a division is taught
    WeekBalance balance;  // how evenly the days and subjects are spread
};

// A period in which a teacher (by code) or a division (by class and
// division) is busy: the day (0 = Monday) and the grid column.
struct BusyPeriod {
    QString who;
    int day = 0;
    int column = 0;
};

// The gaps of the teachers' periods and the holes of the divisions' periods,
// over the grid columns of the teaching periods; a period in another column
// is left out.
WeekShape weekShape(const QVector<BusyPeriod>& teachers, const QVector<BusyPeriod>& divisions,
                    const QVector<int>& teachingColumns);

// The shape as the summary of a generation run gives it: the gaps and holes,
// then the divisions with uneven days, the subjects over their day's limit
// and the subjects more than two periods in a row, each named, when there
// are any (the week could not be placed without them).
QString weekShapeLine(const WeekShape& shape);

} // namespace timetable
