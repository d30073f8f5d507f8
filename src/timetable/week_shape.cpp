/*
 * Counts the free periods inside the days of teachers and divisions and words the result for a
 * summary. weekShape numbers the teaching columns without breaks, then runs the same count,
 * freeBetween, over both lists. It leaves the balance at its defaults, so weekShapeLine names
 * divisions and subjects only when a caller has filled that part in.
 */
#include "timetable/week_shape.h"

#include <QHash>
#include <algorithm>
#include <tuple>
#include <vector>

namespace timetable {

namespace {

// The free periods between the first and the last period of each one's day,
// and the days counted.
std::pair<int, int> freeBetween(const QVector<BusyPeriod>& periods, const QHash<int, int>& order)
{
    std::vector<std::tuple<QString, int, int>> busy;
    busy.reserve(std::size_t(periods.size()));
    for (const BusyPeriod& period : periods) {
        const auto position = order.constFind(period.column);
        if (position != order.constEnd())
            busy.emplace_back(period.who, period.day, *position);
    }
    // Sorting by who, day and position makes each day one run, its first and last period at the
    // ends. Equal entries must go, as two in one period would hide a free one.
    std::sort(busy.begin(), busy.end());
    busy.erase(std::unique(busy.begin(), busy.end()), busy.end());
    int free = 0;
    int days = 0;
    for (std::size_t first = 0; first < busy.size();) {
        std::size_t last = first;
        while (last + 1 < busy.size() && std::get<0>(busy[last + 1]) == std::get<0>(busy[first])
               && std::get<1>(busy[last + 1]) == std::get<1>(busy[first]))
            ++last;
        // Positions 0, 1 and 4 give 4 - 0 + 1 - 3 = 2 free periods; a single period gives 0.
        free += std::get<2>(busy[last]) - std::get<2>(busy[first]) + 1 - int(last - first + 1);
        ++days;
        first = last + 1;
    }
    return {free, days};
}

} // namespace

WeekShape weekShape(const QVector<BusyPeriod>& teachers, const QVector<BusyPeriod>& divisions, const QVector<int>& teachingColumns)
{
    QVector<int> columns = teachingColumns;
    std::sort(columns.begin(), columns.end());
    // Columns 1, 2 and 4 get positions 0, 1 and 2, so periods in 2 and 4 are neighbours. A column
    // listed twice would take two positions and look like a gap.
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    QHash<int, int> order;
    for (int i = 0; i < columns.size(); ++i)
        order.insert(columns[i], i);
    WeekShape shape;
    std::tie(shape.gaps, shape.teacherDays) = freeBetween(teachers, order);
    std::tie(shape.holes, shape.divisionDays) = freeBetween(divisions, order);
    return shape;
}

QString weekShapeLine(const WeekShape& shape)
{
    QString line = QStringLiteral("Free periods between lessons: %1 in the teachers' days, %2 in the divisions' days.")
                       .arg(shape.gaps)
                       .arg(shape.holes);
    const auto add = [&line](const QString& what, const QStringList& named) {
        if (!named.isEmpty())
            line += QStringLiteral("\n%1: %2 (%3).").arg(what, QString::number(named.size()), named.join(QStringLiteral("; ")));
    };
    add(QStringLiteral("Divisions with uneven days"), shape.balance.unevenDivisions);
    add(QStringLiteral("Subjects with more lessons on a day than their limit"), shape.balance.overLimit);
    add(QStringLiteral("Subjects more than two periods in a row"), shape.balance.longRuns);
    return line;
}

} // namespace timetable
