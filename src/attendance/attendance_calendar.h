#pragma once

#include "platform/month_names.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

// The calendar rules of the monthly attendance sheet, apart from any window
// or table: the months of a term, the days of a month, the weeks of a month
// and which days of a month are painted and saved.
namespace attendance {

// English month names, 1 to 12, and the number of a full name (exact letters, 0 for any other text).
using platform::monthName;
using platform::monthNumber;

// The months a term runs through, from the month it starts in to the month it
// ends in, each once except that a term of exactly twelve month boundaries
// lists its first month at both ends. Nothing when the term spans more than
// twelve month boundaries.
std::optional<QVector<int>> termMonths(const QDate& termStart, const QDate& termEnd);

// The two calendar years of an academic year's text "xxxx-yyyy".
struct CalendarYears {
    QString first;
    QString second;
};
CalendarYears calendarYearsOf(const QString& academicYearText);

// The number of day columns of a month: its days in the calendar year the
// academic year's text gives it (the second year for January to May, the
// first for June to December). Nothing when those four characters are not a year.
std::optional<int> sheetDayCount(const QString& academicYearText, int month);

// Which of the two calendar years the month falls in: the first when the
// 20th of the month in the first year lies within the academic year.
bool monthInFirstYear(int firstYear, int month, const QDate& yearFrom, const QDate& yearTo);

// The week of the month a day falls in: weeks run Sunday to Saturday and the
// days before the month's first Sunday are week 1, so a month that begins on
// a Sunday begins in week 2.
int weekOfMonth(const QDate& date);

// The weekday's short English name, "Sun" to "Sat".
QString weekdayAbbreviation(const QDate& date);

// How a month stands against today: a later month is not painted nor saved;
// the current month is painted and saved up to today; an earlier month whole.
enum class MonthStanding { Earlier, Current, Later };
MonthStanding monthStanding(int year, int month, const QDate& today);

// The last day of the month that is painted and saved: the month's last day
// for an earlier month, today's day (at most the month's last day) for the
// current month, 0 for a later month.
int lastRecordedDay(int year, int month, const QDate& today);

} // namespace attendance
