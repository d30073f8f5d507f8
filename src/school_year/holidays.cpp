/*
 * Keeps the rows of the Holidays table: the weekly days off generated for a year, the single days
 * set by hand, and the queries that read them back. Each change runs in a transaction and
 * announces the table as changed before it ends. Rebuilding touches only weekly rows, while
 * setting or unsetting a day removes rows of any kind for it. A date can therefore hold a weekly
 * row beside another kind after a rebuild, which the order in OfMonth takes into account.
 */
#include "school_year/holidays.h"

#include "school_year/academic_year.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/academic_years.h"

#include <QSqlQuery>

namespace school_year {

namespace {

// Every date from `from` to `to`, both included, that falls on the weekday
// (1 Monday to 7 Sunday).
void addWeekdays(QVector<QDate>& days, const QDate& from, const QDate& to, int weekday)
{
    // Steps forward to the first wanted weekday; adding 7 keeps the remainder from going negative.
    // From a Wednesday (3) to Sunday (7) it is (7 - 3 + 7) % 7 = 4 days, and a start already on
    // the weekday gives 0.
    QDate day = from.addDays((weekday - from.dayOfWeek() + 7) % 7);
    for (; day <= to; day = day.addDays(7))
        days << day;
}

void insertWeeklyDaysOff(db::Database& database, int yearId, const QVector<QDate>& days)
{
    if (days.isEmpty())
        return;
    // Prepared once and executed for each day, as a year can hold about a hundred weekend days.
    db::PreparedStatement insert =
        database.prepare(QStringLiteral("INSERT INTO Holidays (nyearid, dholiday, snotes, type) VALUES (?, ?, ?, ?)"));
    for (const QDate& day : days)
        insert.exec({yearId, day, QStringLiteral(""), Holidays::WeeklyOff});
}

// One change of a year's holidays at a time: a second workstation waits, then
// deletes what the first wrote before writing its own, so no day is stored twice.
void lockYear(db::Database& database, int yearId)
{
    // The year is part of the name, so year 12 locks "Holidays.12" and changes to other years need
    // not wait for it.
    db::lockName(database, QStringLiteral("Holidays.%1").arg(yearId));
}

} // namespace

int Holidays::RebuildWeeklyDaysOff(db::Database& database, int yearId)
{
    return db::runInTransaction(database, [&] {
        // The lock must come before the delete; taken later, two rebuilds could both delete first
        // and then both insert.
        lockYear(database, yearId);
        database.exec(QStringLiteral("DELETE FROM Holidays WHERE type = ? AND nyearid = ?"), {WeeklyOff, yearId});

        const auto year = shell::academic_years::daysOfYear(database, yearId);
        // A year without a row has no date range to fill, so the rebuild ends with an exception
        // instead of a count.
        if (!year)
            throw db::DbError::noCurrentRow();
        const QDate from = year->from;
        const QDate to = year->to;

        bool sundays = false;
        bool saturdays = false;
        QSqlQuery keys = database.exec(QStringLiteral("SELECT SysKey, SysValue FROM SysParams WHERE SysKey IN (?, ?)"),
                                       {QStringLiteral("sun"), QStringLiteral("sat")});
        while (keys.next()) {
            // Only the exact text "1" switches a day on. NULL or other text means off, and so does
            // a missing key, through the initial false.
            const bool on = !keys.value(1).isNull() && keys.value(1).toString() == QLatin1String("1");
            if (keys.value(0).toString() == QLatin1String("sun"))
                sundays = on;
            else
                saturdays = on;
        }

        QVector<QDate> days;
        if (sundays)
            addWeekdays(days, from, to, Qt::Sunday);
        if (saturdays)
            addWeekdays(days, from, to, Qt::Saturday);
        // With both days off nothing is inserted, yet the old weekly rows are gone and the result
        // is 0.
        insertWeeklyDaysOff(database, yearId, days);
        database.announceChange(QStringLiteral("Holidays"));
        return int(days.size());
    });
}

void Holidays::SetHoliday(db::Database& database, int yearId, const QDate& date, const QString& notes,
                          const QString& type)
{
    db::runInTransaction(database, [&] {
        lockYear(database, yearId);
        // Clears the day whatever its kind, weekly rows included, so the insert leaves it with one
        // row. Month and day are compared within the year id, so a time of day in the stored value
        // would not matter.
        database.exec(
            QStringLiteral("DELETE FROM Holidays WHERE nyearid = ? AND month(dholiday) = ? AND day(dholiday) = ?"),
            {yearId, date.month(), date.day()});
        // A null QString can reach the database as NULL, so it is replaced by an empty text.
        database.exec(QStringLiteral("INSERT INTO Holidays (nyearid, dholiday, snotes, type) VALUES (?, ?, ?, ?)"),
                      {yearId, date, notes.isNull() ? QStringLiteral("") : notes, type});
        database.announceChange(QStringLiteral("Holidays"));
    });
}

// Returns the number of rows removed, 0 if the day had none. A weekly day off removed here comes
// back at the next rebuild while its weekday is still switched on.
int Holidays::UnsetHoliday(db::Database& database, int yearId, int month, int day)
{
    return db::runInTransaction(database, [&] {
        const int removed = database.execAffected(
            QStringLiteral("DELETE FROM Holidays WHERE nyearid = ? AND month(dholiday) = ? AND day(dholiday) = ?"),
            {yearId, month, day});
        database.announceChange(QStringLiteral("Holidays"));
        return removed;
    });
}

QVector<HolidayRow> Holidays::OfMonth(db::Database& database, int yearId, int month)
{
    QVector<HolidayRow> rows;
    // On a date with two rows the weekly one comes first, so a caller applying the rows in turn
    // finishes with the other kind.
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT dholiday, snotes, type FROM Holidays WHERE nyearid = ? AND month(dholiday) = ? "
                       "ORDER BY dholiday, CASE WHEN type = ? THEN 0 ELSE 1 END"),
        {yearId, month, WeeklyOff});
    while (query.next())
        rows << HolidayRow{db::toDate(query.value(0)), query.value(1).toString(), query.value(2).toString()};
    return rows;
}

db::BoundQuery Holidays::ReportSelection(Report report, int yearId, int month)
{
    // Month 0 stands for the whole year and leaves out the month condition.
    const bool allMonths = month == 0;
    db::BoundQuery query;
    switch (report) {
    case Report::All:
        query.sql = QStringLiteral("SELECT Holidays.dholiday, Holidays.snotes, Holidays.type,AcademicYear.speriod"
                                   " FROM Holidays Holidays INNER JOIN AcademicYear AcademicYear ON"
                                   " Holidays.nyearid = AcademicYear.nyearid");
        if (allMonths) {
            query.sql += QStringLiteral(" WHERE Holidays.nyearid=?");
            query.params = {yearId};
        } else {
            query.sql += QStringLiteral(" WHERE month(Holidays.dholiday)=? AND Holidays.nyearid=?");
            // Values are bound by position, so their order follows the question marks: month first
            // here, year first in the two reports below.
            query.params = {month, yearId};
        }
        break;
    case Report::BreakUp:
        query.sql = QStringLiteral("SELECT Holidays.type,AcademicYear.speriod"
                                   " From Holidays Holidays INNER JOIN AcademicYear AcademicYear ON Holidays.nyearid = "
                                   "AcademicYear.nyearid"
                                   " Where Holidays.nyearid=?");
        query.params = {yearId};
        if (!allMonths) {
            query.sql += QStringLiteral(" AND month(Holidays.dholiday)=?");
            query.params.append(month);
        }
        // Added last because the optional month condition still belongs to the WHERE clause.
        query.sql += QStringLiteral(" Order By Holidays.type ASC");
        break;
    case Report::DaysLost:
        query.sql = QStringLiteral("SELECT AcademicYear.speriod,Holidays.dholiday, Holidays.snotes, Holidays.type"
                                   " From AcademicYear AcademicYear INNER JOIN Holidays Holidays ON"
                                   " AcademicYear.nyearid = Holidays.nyearid"
                                   " Where Holidays.nyearid=?");
        query.params = {yearId};
        if (!allMonths) {
            query.sql += QStringLiteral(" AND month(Holidays.dholiday)=?");
            query.params.append(month);
        }
        // The kind is part of the text, not a bound value, so the parameters remain the year and,
        // if given, the month.
        query.sql += QStringLiteral(" AND Holidays.type='DL'");
        query.sql += QStringLiteral(" Order By AcademicYear.speriod ASC");
        break;
    }
    return query;
}

} // namespace school_year
