#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace school_year {

// One row of Holidays: a date of an academic year and its kind.
struct HolidayRow {
    QDate dholiday;
    QString snotes;
    QString type;
};

// The holidays and weekly days off of the academic years (table Holidays).
// Kinds: 'ST' state holiday, 'NA' national holiday, 'DL' day lost, 'W' weekly
// day off. Every change runs in one transaction: a failure leaves the rows as
// they were.
class Holidays {
public:
    static inline const QString State = QStringLiteral("ST");
    static inline const QString National = QStringLiteral("NA");
    static inline const QString DaysLost = QStringLiteral("DL");
    static inline const QString WeeklyOff = QStringLiteral("W");

    // Writes the year's weekly days off again: every Sunday (settings key
    // 'sun') and every Saturday ('sat') from its first to its last day, both
    // included, when the key's value is '1'. Marked days stay. Returns the
    // number of rows written.
    static int RebuildWeeklyDaysOff(db::Database& database, int yearId);

    // Makes the date a holiday of the given kind: every row of the year on
    // the same month and day goes, a weekly day off included, and one row
    // takes their place.
    static void SetHoliday(db::Database& database, int yearId, const QDate& date, const QString& notes,
                           const QString& type);

    // Removes every row of the year on that month and day, whatever its kind.
    // Returns the number of rows removed.
    static int UnsetHoliday(db::Database& database, int yearId, int month, int day);

    // The rows of the year whose date lies in the month (1 to 12), by date;
    // on a date with two rows the weekly day off comes first.
    static QVector<HolidayRow> OfMonth(db::Database& database, int yearId, int month);

    // The printed lists: every holiday, the count of each kind, the days lost.
    enum class Report { All, BreakUp, DaysLost };
    // The rows of a printed list for the year, of one month (1 to 12) or of
    // the whole year (month 0).
    static db::BoundQuery ReportSelection(Report report, int yearId, int month);
};

} // namespace school_year
