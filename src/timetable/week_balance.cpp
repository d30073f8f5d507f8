/*
 * Turns each division's taught periods into a grid of subjects by day and teaching period, then
 * reports what is uneven as ready-made text lines. weekBalance builds the grid and judges the day
 * totals through unevenDays, then passes each day to weighDay. That function walks the day twice,
 * once by neighbouring grid columns for lessons and doubles and once by teaching order for long
 * runs. All results collect in one WeekBalance, and nothing is kept between calls.
 */
#include "timetable/week_balance.h"

#include "timetable/cell_text.h"

#include <QMap>
#include <algorithm>

namespace timetable {

namespace {

// A day beyond the known codes is shown by its number counted from 1, so day 6 becomes "7".
QString balanceDayCode(int day)
{
    return dayCodes().value(day, QString::number(day + 1));
}

// One division's day: the subject in each of its teaching periods, in order
// ("" where it has none).
void weighDay(const DivisionWeek& week, int day, const QVector<QString>& subjectAt, WeekBalance& balance)
{
    const int count = int(week.columns.size());
    // Runs in neighbouring grid columns, as a double takes them: its lessons
    // and doubles of the day.
    QMap<QString, int> placements;
    QMap<QString, int> pairs;
    for (int i = 0; i < count;) {
        int run = 1;
        while (i + run < count && !subjectAt[i].isEmpty() && subjectAt[i + run] == subjectAt[i]
               && week.columns[i + run] == week.columns[i + run - 1] + 1)
            ++run;
        if (!subjectAt[i].isEmpty()) {
            // Three neighbouring periods of a subject with doubles count as (3 + 1) / 2 = 2
            // lessons and 3 / 2 = 1 double; without doubles they count as 3 lessons.
            const bool hasDoubles = week.subjects.value(subjectAt[i]).doubles > 0;
            placements[subjectAt[i]] += hasDoubles ? (run + 1) / 2 : run;
            if (hasDoubles)
                pairs[subjectAt[i]] += run / 2;
        }
        i += run;
    }
    for (auto it = placements.cbegin(); it != placements.cend(); ++it) {
        // A subject missing from week.subjects has no weekly periods to derive a limit from, so it
        // is left out here, though the long-run check below still covers it.
        const auto subject = week.subjects.constFind(it.key());
        if (subject == week.subjects.constEnd())
            continue;
        const int most = lessonsADay(subject->periods, week.days);
        if (it.value() > most)
            balance.overLimit << QStringLiteral("%1, %2 on %3: %4 lessons, at most %5")
                                     .arg(week.name, it.key(), balanceDayCode(day))
                                     .arg(it.value())
                                     .arg(most);
        if (pairs.value(it.key()) > 1)
            balance.doublesSharingDay
                << QStringLiteral("%1, %2 on %3: %4 doubles").arg(week.name, it.key(), balanceDayCode(day)).arg(pairs.value(it.key()));
    }
    // Runs in the teaching periods one after another, breaks between them or not.
    for (int i = 0; i < count;) {
        int run = 1;
        while (i + run < count && !subjectAt[i].isEmpty() && subjectAt[i + run] == subjectAt[i])
            ++run;
        if (run > 2)
            balance.longRuns << QStringLiteral("%1, %2 on %3: %4 periods in a row").arg(week.name, subjectAt[i], balanceDayCode(day)).arg(run);
        i += run;
    }
}

} // namespace

bool unevenDays(const QVector<int>& lessonsPerDay)
{
    // An empty list has no least or most to dereference and would make the remainder divide by
    // zero.
    if (lessonsPerDay.isEmpty())
        return false;
    int total = 0;
    for (const int lessons : lessonsPerDay)
        total += lessons;
    const auto [least, most] = std::minmax_element(lessonsPerDay.begin(), lessonsPerDay.end());
    // For 7-5-6-6-6 the total of 30 divides by 5, so the difference of 2 is uneven; for 5-5-5-5-7
    // the total is 27 and a difference of 2 is allowed.
    return *most - *least > (total % int(lessonsPerDay.size()) == 0 ? 1 : 2);
}

int lessonsADay(int periods, int days)
{
    // Adding days - 1 rounds up: over 5 days, 6 periods give 2 and 5 give 1. Without days, the
    // whole week counts as one day.
    return days <= 0 ? std::max(1, periods) : std::max(1, (periods + days - 1) / days);
}

WeekBalance weekBalance(const QVector<DivisionWeek>& weeks)
{
    WeekBalance balance;
    for (const DivisionWeek& week : weeks) {
        if (week.days <= 0)
            continue;
        QVector<QVector<QString>> subjectAt(week.days, QVector<QString>(week.columns.size()));
        QVector<int> lessonsPerDay(week.days, 0);
        for (const BalancePeriod& period : week.periods) {
            const int slot = int(week.columns.indexOf(period.column));
            // A null string marks a slot not yet taken, so the first period given for a slot
            // counts and repeats are ignored, as are columns that are not teaching periods.
            if (period.day < 0 || period.day >= week.days || slot < 0 || !subjectAt[period.day][slot].isNull())
                continue;
            // A null subject is stored as an empty, non-null string, so the slot counts as taken
            // and the lesson enters the day's total.
            subjectAt[period.day][slot] = period.subject.isNull() ? QStringLiteral("") : period.subject;
            ++lessonsPerDay[period.day];
        }
        if (unevenDays(lessonsPerDay)) {
            QStringList days;
            for (const int lessons : lessonsPerDay)
                days << QString::number(lessons);
            balance.unevenDivisions << QStringLiteral("%1: %2").arg(week.name, days.join(QLatin1Char('-')));
        }
        for (int day = 0; day < week.days; ++day)
            weighDay(week, day, subjectAt[day], balance);
    }
    return balance;
}

} // namespace timetable
