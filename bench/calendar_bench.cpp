// The holiday calendar on a large school's database.
#include "school_data.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "school_year/holiday_calendar_window.h"
#include "shell/mod_main.h"

#include <QDate>
#include <benchmark/benchmark.h>

namespace {

// Marked days of the year the calendar opens on, as a school keeps them.
void addMarkedDays(db::Database& database, int yearId)
{
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Holidays WHERE nyearid = ? AND type <> ?"),
                        {yearId, QStringLiteral("W")})
            .toInt()
        > 0)
        return;
    const QDate from = db::toDate(
        database.scalar(QStringLiteral("SELECT dfromdate FROM AcademicYear WHERE nyearid = ?"), {yearId}));
    const char* kinds[3] = {"ST", "NA", "DL"};
    db::Transaction transaction(database);
    for (int i = 0; i < 30; ++i)
        database.exec(QStringLiteral("INSERT INTO Holidays (nyearid, dholiday, snotes, type) VALUES (?, ?, ?, ?)"),
                      {yearId, from.addDays(i * 11 + 2), QStringLiteral("Holiday %1").arg(i),
                       QString::fromLatin1(kinds[i % 3])});
    transaction.commit();
    db::gatherStatistics(database);
}

} // namespace

// Opening the calendar on the first academic year: the year and month lists,
// the rebuild of the year's weekly days off and the drawing of the month.
// Argument 0: Sundays off; 1: Sundays and Saturdays.
static void BM_OpenCalendar(benchmark::State& state)
{
    bench::openSchool();
    db::Database& database = modMain::gcnMain();
    addMarkedDays(database, 1);
    database.exec(QStringLiteral("UPDATE SysParams SET SysValue = ? WHERE SysKey = ?"),
                  {state.range(0) ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("sat")});
    for (auto _ : state) {
        school_year::frmCalender window;
        benchmark::DoNotOptimize(window.selMonth);
    }
    state.counters["weekly_rows"] = database
                                        .scalar(QStringLiteral("SELECT count(*) FROM Holidays WHERE nyearid = ? "
                                                               "AND type = ?"),
                                                {1, QStringLiteral("W")})
                                        .toInt();
    database.exec(QStringLiteral("UPDATE SysParams SET SysValue = ? WHERE SysKey = ?"),
                  {QStringLiteral("0"), QStringLiteral("sat")});
}
BENCHMARK(BM_OpenCalendar)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
