#include "school_year/holidays.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QSqlQuery>

namespace school_year {

namespace {

// Every date from `from` to `to`, both included, that falls on the weekday
// (1 Monday to 7 Sunday).
void addWeekdays(QVector<QDate>& days, const QDate& from, const QDate& to, int weekday)
{
    QDate day = from.addDays((weekday - from.dayOfWeek() + 7) % 7);
    for (; day <= to; day = day.addDays(7))
        days << day;
}

void insertWeeklyDaysOff(db::Database& database, int yearId, const QVector<QDate>& days)
{
    if (days.isEmpty())
        return;
    db::PreparedStatement insert =
        database.prepare(QStringLiteral("INSERT INTO Holidays (nyearid, dholiday, snotes, type) VALUES (?, ?, ?, ?)"));
    for (const QDate& day : days)
        insert.exec({yearId, day, QStringLiteral(""), Holidays::WeeklyOff});
}

} // namespace

int Holidays::RebuildWeeklyDaysOff(db::Database& database, int yearId)
{
    db::Transaction transaction(database);
    database.exec(QStringLiteral("DELETE FROM Holidays WHERE type = ? AND nyearid = ?"), {WeeklyOff, yearId});

    QSqlQuery year =
        database.exec(QStringLiteral("SELECT dfromdate, dtodate FROM AcademicYear WHERE nyearid = ?"), {yearId});
    if (!year.next())
        throw db::DbError::noCurrentRow();
    const QDate from = db::toDate(year.value(0));
    const QDate to = db::toDate(year.value(1));

    bool sundays = false;
    bool saturdays = false;
    QSqlQuery keys = database.exec(QStringLiteral("SELECT SysKey, SysValue FROM SysParams WHERE SysKey IN (?, ?)"),
                                   {QStringLiteral("sun"), QStringLiteral("sat")});
    while (keys.next()) {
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
    insertWeeklyDaysOff(database, yearId, days);
    transaction.commit();
    return int(days.size());
}

void Holidays::SetHoliday(db::Database& database, int yearId, const QDate& date, const QString& notes,
                          const QString& type)
{
    db::Transaction transaction(database);
    database.exec(
        QStringLiteral("DELETE FROM Holidays WHERE nyearid = ? AND month(dholiday) = ? AND day(dholiday) = ?"),
        {yearId, date.month(), date.day()});
    database.exec(QStringLiteral("INSERT INTO Holidays (nyearid, dholiday, snotes, type) VALUES (?, ?, ?, ?)"),
                  {yearId, date, notes.isNull() ? QStringLiteral("") : notes, type});
    transaction.commit();
}

int Holidays::UnsetHoliday(db::Database& database, int yearId, int month, int day)
{
    db::Transaction transaction(database);
    const int removed = database.execAffected(
        QStringLiteral("DELETE FROM Holidays WHERE nyearid = ? AND month(dholiday) = ? AND day(dholiday) = ?"),
        {yearId, month, day});
    transaction.commit();
    return removed;
}

QVector<HolidayRow> Holidays::OfMonth(db::Database& database, int yearId, int month)
{
    QVector<HolidayRow> rows;
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT dholiday, snotes, type FROM Holidays WHERE nyearid = ? AND month(dholiday) = ? "
                       "ORDER BY dholiday, CASE WHEN type = ? THEN 0 ELSE 1 END"),
        {yearId, month, WeeklyOff});
    while (query.next())
        rows << HolidayRow{db::toDate(query.value(0)), query.value(1).toString(), query.value(2).toString()};
    return rows;
}

} // namespace school_year
