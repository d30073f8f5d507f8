// The vehicles on a large school with 200 vehicles and 20,000 maintenance
// entries: opening the registration and maintenance windows, building the
// renewal list, saving an entry with 20 spare parts, and the maintenance
// report of every vehicle over a year up to its first page.
#include "quiet_messages.h"
#include "school_data.h"

#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/report/report_control.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "vehicles/maintenance.h"
#include "vehicles/maintenance_reports.h"
#include "vehicles/maintenance_window.h"
#include "vehicles/renewals.h"
#include "vehicles/vehicle_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

// 200 vehicles (every tenth with a paper due), 20 work types, 10 workshops,
// 100 spare parts and 20,000 jobs over 2025 and 2026 with two parts each.
void generateVehicles(db::Database& database)
{
    // The transport benchmarks may have added the vehicles alone: the lists
    // the entries name come here all the same.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM VehicleMaintenance")).toInt() > 0)
        return;
    // Read before anything is inserted, because it decides whether the vehicle loop below runs.
    // Adding vehicles 1 to 200 a second time would repeat their ids.
    const bool vehiclesThere = database.scalar(QStringLiteral("SELECT count(*) FROM VehicleDetails")).toInt() > 0;
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Employee")).toInt() == 0)
        bench::generateStaff(database);
    db::Transaction transaction(database);
    // The vehicle rows below name supplier 1, so one is added when the table is empty.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Supplier")).toInt() == 0)
        database.exec(QStringLiteral("INSERT INTO Supplier (SupplierID, SupplierName) VALUES (1, 'MOTORS')"));
    bench::InsertRows vehicle(database,
                              QStringLiteral("INSERT INTO VehicleDetails (VehicleId, RegNo, Make, SupplierID, "
                                             "RRenewal, IRenewalDate, CFRenewal)"),
                              QStringLiteral("(?, ?, 'TATA', 1, ?, ?, ?)"));
    // Renewal dates are set relative to today, so the same vehicles fall due whichever day the
    // data is made.
    const QDate today = QDate::currentDate();
    // The bound is 0 when vehicles are already there, which leaves their rows as they are.
    // Otherwise every tenth vehicle has RRenewal five days past and every seventh has CFRenewal
    // today. Vehicles 70 and 140 have both, so 46 of the 200 carry a date that is not in the
    // future.
    for (int i = 1; i <= (vehiclesThere ? 0 : 200); ++i)
        vehicle.add({i, QStringLiteral("KA %1").arg(i, 4, 10, QLatin1Char('0')),
                      today.addDays(i % 10 == 0 ? -5 : 100), today.addDays(200), today.addDays(i % 7 == 0 ? 0 : 300)});
    // The statement names no columns, so the three values must follow the column order of the
    // table. The same holds for SpareParts and VehicleSpares below.
    bench::InsertRows work(database, QStringLiteral("INSERT INTO VehicleWorks"), QStringLiteral("(?, ?, ?)"));
    for (int i = 1; i <= 20; ++i)
        work.add({i, QStringLiteral("WORK %1").arg(i), i % 2});
    bench::InsertRows workshop(database, QStringLiteral("INSERT INTO Workshop (nWorkshopId, tName)"),
                               QStringLiteral("(?, ?)"));
    for (int i = 1; i <= 10; ++i)
        workshop.add({i, QStringLiteral("GARAGE %1").arg(i)});
    bench::InsertRows part(database, QStringLiteral("INSERT INTO SpareParts"), QStringLiteral("(?, ?)"));
    for (int i = 1; i <= 100; ++i)
        part.add({i, QStringLiteral("PART %1").arg(i, 3, 10, QLatin1Char('0'))});
    bench::InsertRows job(database,
                          QStringLiteral("INSERT INTO VehicleMaintenance (id, ddate, tempid, maintdate, vehicleid, "
                                         "odoread, odoreadend, nworkid, nworkshopid, billno, amt, nxtfrom, nxtto, "
                                         "afterM, accounted)"),
                          QStringLiteral("(?, ?, '1', ?, ?, '1000', '1100', ?, ?, ?, '250.00', '', '', 0, 'Y')"));
    bench::InsertRows spare(database, QStringLiteral("INSERT INTO VehicleSpares"), QStringLiteral("(?, ?, ?)"));
    for (int i = 1; i <= bench::scaled(20000); ++i) {
        // Dates repeat every 700 jobs and run from 1 January 2025 to 1 December 2026, so a report
        // on one year has to leave out part of the jobs.
        const QDate date = QDate(2025, 1, 1).addDays(i % 700);
        const int vehicleId = i % 200 + 1;
        // The work, workshop and vehicle ids stay within the lists made above. Job 1 is for
        // vehicle 2, with work 2 and workshop 2, dated 2 January 2025.
        job.add({i, date, date, vehicleId, i % 20 + 1, i % 10 + 1, QStringLiteral("B%1").arg(i)});
        spare.add({i, vehicleId, i % 100 + 1});
        // The second part is 50 places on in a ring of 100, so a job never lists the same part
        // twice: job 1 gets parts 2 and 52.
        spare.add({i, vehicleId, (i + 50) % 100 + 1});
    }
    // The lists are finished before the jobs, and the jobs before their spares, so rows that are
    // referred to come first. The vehicle inserter may have been given no rows.
    for (bench::InsertRows* rows : {&vehicle, &work, &workshop, &part, &job, &spare})
        rows->finish();
    transaction.commit();
    db::gatherStatistics(database);
}

// Called first by each benchmark here. Rows are generated only on the first call, but the program
// folder is set every time, because the report benchmark looks up its file after this. On false
// the caller must return, as the error is already set.
bool openVehicles(benchmark::State& state)
{
    const QString failure = bench::openSchool();
    if (!failure.isEmpty()) {
        state.SkipWithError(failure.toStdString().c_str());
        return false;
    }
    generateVehicles(modMain::gcnMain());
    // The report files lie in the source tree.
    modMain::setProgramFolder(bench::sourceFolder());
    return true;
}

} // namespace

// Opening the registration (0) or maintenance (1) window on the screen.
static void BM_VehiclesOpenWindow(benchmark::State& state)
{
    if (!openVehicles(state))
        return;
    bench::QuietMessages quiet;
    // The argument comes from the DenseRange at the registration, which runs this function once
    // with 0 and once with 1.
    const bool maintenance = state.range(0) == 1;
    state.SetLabel(maintenance ? "frmMaintain" : "frmVehicle");
    for (auto _ : state) {
        // Both branches are cast to QWidget because the conditional needs one common type. The
        // virtual destructor of QWidget lets the pointer delete either window, and that happens
        // inside the timed pass.
        std::unique_ptr<QWidget> window(maintenance ? static_cast<QWidget*>(new vehicles::frmMaintain)
                                                    : static_cast<QWidget*>(new vehicles::frmVehicle));
        window->show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_VehiclesOpenWindow)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// Times only the building of the rows, with no window involved. The result is handed to
// DoNotOptimize so that the compiler cannot drop the work.
static void BM_VehiclesRenewalList(benchmark::State& state)
{
    if (!openVehicles(state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(vehicles::renewalRows(modMain::gcnMain(), QDate::currentDate()));
}
BENCHMARK(BM_VehiclesRenewalList)->Unit(benchmark::kMillisecond);

// A new entry with 20 spare parts, written in one transaction (and removed again, untimed).
static void BM_VehiclesSaveEntry(benchmark::State& state)
{
    if (!openVehicles(state))
        return;
    vehicles::MaintenanceEntry entry;
    entry.entryDate = entry.maintDate = QDate::currentDate();
    entry.staffCode = QStringLiteral("1");
    // Vehicle 5, work 1, workshop 1 and spare parts 1 to 20 all lie within the generated id
    // ranges.
    entry.vehicleId = 5;
    entry.odoStart = QStringLiteral("100");
    entry.odoEnd = QStringLiteral("200");
    entry.workId = 1;
    entry.workshopId = 1;
    // The amount is given in cents, so this is 50.00.
    entry.amount = platform::Money::fromCents(5000);
    for (int i = 1; i <= 20; ++i)
        entry.spareIds << i;
    for (auto _ : state) {
        // A fresh copy for each pass keeps the template unchanged, while the copy supplies the id
        // for the delete.
        vehicles::MaintenanceEntry saved = entry;
        vehicles::addMaintenance(modMain::gcnMain(), saved);
        // The delete is untimed and runs in every pass, so the tables stay the same size however
        // many passes the library chooses.
        state.PauseTiming();
        vehicles::deleteMaintenance(modMain::gcnMain(), saved.id);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VehiclesSaveEntry)->Unit(benchmark::kMillisecond);

// The maintenance of every vehicle over 2025, built up to its pages.
static void BM_VehiclesMaintenanceReport(benchmark::State& state)
{
    if (!openVehicles(state))
        return;
    // One control serves all passes, and the reset at the top of each clears it before the file
    // name and parameters are set again.
    report::ReportControl control(modMain::gcnMain());
    for (auto _ : state) {
        control.reset();
        control.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptVehicleMaintAll.rpt")));
        // With all 20,000 jobs generated, 10,584 of them are dated in 2025.
        const QStringList fields = vehicles::periodParameters(QDate(2025, 1, 1), QDate(2025, 12, 31));
        // Parameters are set by position, so the order of the list must match the order the report
        // expects.
        for (int index = 0; index < fields.size(); ++index)
            control.setParameterField(index, fields.at(index));
        benchmark::DoNotOptimize(control.build());
    }
}
BENCHMARK(BM_VehiclesMaintenanceReport)->Unit(benchmark::kMillisecond);
