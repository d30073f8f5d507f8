/*
 * Works only on the values passed in: today's date is a parameter, so results do not depend on the
 * clock. lastRecordedDay rests on monthStanding; the other functions stand alone.
 */
#include "attendance/attendance_calendar.h"

#include <QStringList>

namespace attendance {

std::optional<QVector<int>> termMonths(const QDate& termStart, const QDate& termEnd)
{
    // September 2023 to July 2024 gives 12 + 7 - 9 = 10 boundaries, hence eleven months.
    const int boundaries = (termEnd.year() - termStart.year()) * 12 + termEnd.month() - termStart.month();
    if (boundaries > 12)
        return std::nullopt;
    QVector<int> months;
    // The counter runs past 12 into the next year: for that term 9 to 19, where 13 to 19 become 1
    // to 7.
    for (int i = termStart.month(); i <= termStart.month() + boundaries; ++i)
        months << (i > 12 ? i - 12 : i);
    return months;
}

CalendarYears calendarYearsOf(const QString& academicYearText)
{
    return {academicYearText.left(4), academicYearText.mid(5, 9)};
}

std::optional<int> sheetDayCount(const QString& academicYearText, int month)
{
    const QString text = academicYearText.trimmed();
    bool isNumber = false;
    // With "2023-2024", February reads 2024 and has 29 days, while October reads 2023.
    const int year = (month <= 5 ? text.right(4) : text.left(4)).toInt(&isNumber);
    if (!isNumber || month < 1 || month > 12)
        return std::nullopt;
    return QDate(year, month, 1).daysInMonth();
}

bool monthInFirstYear(int firstYear, int month, const QDate& yearFrom, const QDate& yearTo)
{
    const QDate twentieth(firstYear, month, 20);
    return twentieth.isValid() && yearFrom <= twentieth && twentieth <= yearTo;
}

int weekOfMonth(const QDate& date)
{
    // Each Sunday up to and including the date adds a week: if the 1st is a Friday, the 3rd is in
    // week 2.
    int week = 1;
    for (int day = 1; day <= date.day(); ++day)
        if (QDate(date.year(), date.month(), day).dayOfWeek() == Qt::Sunday)
            ++week;
    return week;
}

QString weekdayAbbreviation(const QDate& date)
{
    static const QStringList names{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    return names.at(date.dayOfWeek() - 1);
}

MonthStanding monthStanding(int year, int month, const QDate& today)
{
    // Numbers months consecutively across years: December 2023 is 24288 and January 2024 is 24289.
    const int shown = year * 12 + month;
    const int current = today.year() * 12 + today.month();
    if (shown < current)
        return MonthStanding::Earlier;
    return shown == current ? MonthStanding::Current : MonthStanding::Later;
}

int lastRecordedDay(int year, int month, const QDate& today)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return 0;
    switch (monthStanding(year, month, today)) {
    case MonthStanding::Earlier:
        return first.daysInMonth();
    case MonthStanding::Current:
        return std::min(today.day(), first.daysInMonth());
    case MonthStanding::Later:
        break;
    }
    return 0;
}

} // namespace attendance
