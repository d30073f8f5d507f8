// Routes, trips and fuel on a large school: 60 routes of 30 boarding points,
// 200 vehicles, 50,000 fuel fills and 20,000 trip sheets. Opening the route
// window, saving a route's 30 points, opening the fuel window on a vehicle's
// last fill, and saving a trip sheet.
#include "statement_count.h"
#include "quiet_messages.h"
#include "school_data.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"
#include "transport/fuel_window.h"
#include "transport/routes.h"
#include "transport/routes_window.h"
#include "transport/trip_sheets.h"

#include <QApplication>
#include <QLineEdit>
#include "platform/ui/key_filter.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Fills the school's transport tables once. Later benchmarks, and repeated calls of the same one,
// find rows in fuel and return at once. Rows that name others are built on the same numbering:
// route r runs with vehicle r, and the points, fills and trip sheets work out their ids from the
// loop counters, so changing one formula means changing those that depend on it.
void generateTransport(db::Database& database)
{
    if (database.scalar(QStringLiteral("SELECT count(*) FROM fuel")).toInt() > 0)
        return;
    // The employee check comes first because the VehicleDriver rows below carry employee ids from
    // 1 to 150. It runs before this function opens its own transaction.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Employee")).toInt() == 0)
        bench::generateStaff(database);
    db::Transaction transaction(database);
    // The vehicles benchmarks add their own vehicles when none are there yet.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM VehicleDetails")).toInt() == 0) {
        // This inserter lives only inside the block, so it is finished here and not in the shared
        // loop further down.
        bench::InsertRows vehicle(database, QStringLiteral("INSERT INTO VehicleDetails (VehicleId, RegNo)"),
                                  QStringLiteral("(?, ?)"));
        for (int i = 1; i <= 200; ++i)
            vehicle.add({i, QStringLiteral("KA %1").arg(i, 4, 10, QLatin1Char('0'))});
        vehicle.finish();
    }
    bench::InsertRows route(database, QStringLiteral("INSERT INTO Routes (nrouteid, sroutename, VehicleID)"),
                            QStringLiteral("(?, ?, ?)"));
    bench::InsertRows point(database,
                            QStringLiteral("INSERT INTO BoardLocation (nlocid, nrouteid, slocationname, nbuscharge, "
                                           "arrtime, deptime)"),
                            QStringLiteral("(?, ?, ?, '250', ?, ?)"));
    // Point ids run on across the routes: route 1 has 1 to 30, route 2 has 31 to 60, and route 60
    // ends at 1800. The trip sheet stations below rely on this numbering.
    for (int r = 1; r <= 60; ++r) {
        route.add({r, QStringLiteral("ROUTE %1").arg(r, 2, 10, QLatin1Char('0')), r});
        for (int p = 1; p <= 30; ++p) {
            // Stops are two minutes apart: point 1 gets 06:02 and point 30 gets 07:00. Arrival and
            // departure are the same time.
            const QString time = QTime(6, 0).addSecs(p * 120).toString(QStringLiteral("HH:mm"));
            point.add({(r - 1) * 30 + p, r, QStringLiteral("STOP %1-%2").arg(r).arg(p), time, time});
        }
    }
    bench::InsertRows driver(database, QStringLiteral("INSERT INTO VehicleDriver (VehicleID, tEmpID)"),
                             QStringLiteral("(?, ?)"));
    for (int v = 1; v <= 200; ++v) {
        // Each vehicle gets two drivers 75 apart in a ring of 150, so the pair never names the
        // same employee twice. Vehicle 1 gets 2 and 77, vehicle 200 gets 51 and 126.
        driver.add({v, QString::number(v % 150 + 1)});
        driver.add({v, QString::number((v + 75) % 150 + 1)});
    }
    database.exec(QStringLiteral("INSERT INTO Pump (nPumpId, tName, tAddr, tPhone) VALUES (1, 'CITY FUELS', '', ''), (2, 'HIGHWAY', '', '')"));
    bench::InsertRows fill(database,
                           QStringLiteral("INSERT INTO fuel (id, VehicleId, dDate, MeterReading, Quantity, Amount, "
                                          "curDate, npumpId, billno, Type, accounted)"),
                           QStringLiteral("(?, ?, ?, ?, '40', '4000', ?, ?, 'B', 'B', 'Y')"));
    for (int i = 1; i <= bench::scaled(50000); ++i) {
        // Each block of 200 fills goes once round the vehicles, starting at vehicle 1. Fill 76 is
        // the first for vehicle 77, and with 50,000 fills its last is 49876.
        const int vehicleId = i % 200 + 1;
        // The integer division comes first, so the date moves on five days only once per 200
        // fills. The meter below goes up by 400 in the same step, which keeps a vehicle's dates
        // and readings rising together: fill 49876 is 1245 days after the start with a reading of
        // 100600.
        const QDate date = QDate(2022, 1, 1).addDays(i / 200 * 5);
        fill.add({i, vehicleId, date, QString::number(1000 + (i / 200) * 400), date, i % 2 + 1});
    }
    bench::InsertRows sheet(database,
                            QStringLiteral("INSERT INTO TripSheetHDR (TripSheetid, RouteID, VehicleID, tripDate, "
                                           "odoStart, odoEnd, DriverID, StaffID, sFlag)"),
                            QStringLiteral("(?, ?, ?, ?, ?, ?, '1', '2', 'T')"));
    bench::InsertRows stop(database,
                           QStringLiteral("INSERT INTO TripSheetDet (TripSheetID, nLocid, TimeArr, TimeDep, nLine)"),
                           QStringLiteral("(?, ?, '07:00', '07:01', ?)"));
    for (int i = 1; i <= bench::scaled(20000); ++i) {
        // Sheets go round the 60 routes, and the date moves on a day every 60 sheets. Sheet 1 is
        // for route 2, and its stations below get ids 31 to 35, the first five points of that
        // route, because i % 60 equals the route id less one.
        const int routeId = i % 60 + 1;
        sheet.add({i, routeId, routeId, QDate(2024, 1, 1).addDays(i / 60), i * 10, i * 10 + 40});
    }
    // The stop inserter is left out because its rows are added only after this loop, once the
    // sheets they name are finished.
    for (bench::InsertRows* rows : {&route, &point, &driver, &fill, &sheet})
        rows->finish();
    // The stations name the sheets stored above.
    for (int i = 1; i <= bench::scaled(20000); ++i)
        for (int p = 1; p <= 5; ++p)
            stop.add({i, (i % 60) * 30 + p, p});
    stop.finish();
    transaction.commit();
    // Comes after the commit, when all the rows are in place.
    db::gatherStatistics(database);
}

// Opens the school and makes sure the transport rows exist. On failure the state already carries
// the error, and the caller must return before it touches the database.
bool openTransport(benchmark::State& state)
{
    const QString failure = bench::openSchool();
    if (!failure.isEmpty()) {
        state.SkipWithError(failure.toStdString().c_str());
        return false;
    }
    generateTransport(modMain::gcnMain());
    return true;
}

} // namespace

// The route window opened on the screen with its first route and points.
static void BM_TransportOpenRoutes(benchmark::State& state)
{
    if (!openTransport(state))
        return;
    bench::QuietMessages quiet;
    for (auto _ : state) {
        // The window is destroyed at the end of each pass, so the time covers building, showing
        // and tearing it down.
        auto window = std::make_unique<transport::frmRoutes>();
        window->show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_TransportOpenRoutes)->Unit(benchmark::kMillisecond);

// A route's 30 points saved again: ten renamed, the rest kept.
static void BM_TransportSavePoints(benchmark::State& state)
{
    if (!openTransport(state))
        return;
    db::Database& database = modMain::gcnMain();
    // Read once, outside the timed loop. Route 30 was generated with points 871 to 900, and the
    // loop below needs at least ten entries in this list.
    QList<transport::BoardPoint> points = transport::routes::boardPoints(database, 30);
    // The route as the window shows it, compared at each save.
    const QString routeName =
        database.scalar(QStringLiteral("SELECT sroutename FROM Routes WHERE nrouteid = 30")).toString();
    // The round number goes into the names, so within a run each pass brings ten names that differ
    // from the pass before: STOP 30-1 R1, then STOP 30-1 R2. Without it, later passes would save
    // an unchanged list.
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < 10; ++i)
            points[i].name = QStringLiteral("STOP 30-%1 R%2").arg(i + 1).arg(round);
        benchmark::DoNotOptimize(transport::routes::saveBoardPoints(database, 30, routeName, points));
    }
}
BENCHMARK(BM_TransportSavePoints)->Unit(benchmark::kMillisecond);

// The fuel window opened and a vehicle typed in, which shows its last fill.
static void BM_TransportOpenFuel(benchmark::State& state)
{
    if (!openTransport(state))
        return;
    bench::QuietMessages quiet;
    for (auto _ : state) {
        auto window = std::make_unique<transport::frmFuel>();
        window->show();
        // The new operation is started before the vehicle is entered. Setting the text sends no
        // key press, so the key is sent separately afterwards.
        window->cmdOprn_Click(transport::frmFuel::NewOp);
        window->txtVehicleid->setText(QStringLiteral("77"));
        ui::typeKey(window->txtVehicleid, 13);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_TransportOpenFuel)->Unit(benchmark::kMillisecond);

// A new daily trip sheet with 30 stations (removed again, untimed).
static void BM_TransportSaveTripSheet(benchmark::State& state)
{
    if (!openTransport(state))
        return;
    db::Database& database = modMain::gcnMain();
    transport::TripSheet sheet;
    sheet.routeId = 12;
    sheet.vehicleId = 12;
    // Lies after the generated sheets, which end on 29 November 2024 when all 20,000 are made.
    sheet.date = QDate(2026, 5, 1);
    sheet.odoStart = platform::Money::fromCents(100000);
    sheet.driverId = QStringLiteral("1");
    sheet.staffId = QStringLiteral("2");
    // The stops are read once here, so the timed part holds the save and not this query.
    sheet.stations = transport::trip_sheets::routeStops(database, 12);
    bench::StatementCount statements(state, database);
    for (auto _ : state) {
        // Each pass saves a fresh copy, so the id used for the delete below never gets into the
        // template.
        transport::TripSheet saved = sheet;
        transport::trip_sheets::saveSheet(database, saved);
        // The clock and the statement counter are both stopped around the delete and started again
        // in reverse order, so neither includes the clean-up. Deleting the sheet keeps the tables
        // from growing with the number of passes.
        state.PauseTiming();
        statements.pause();
        transport::trip_sheets::deleteSheet(database, saved.id);
        statements.resume();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TransportSaveTripSheet)->Unit(benchmark::kMillisecond);
