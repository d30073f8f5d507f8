// Start-up work and menu rights on a large school's database.
#include "school_data.h"

#include "platform/db/database.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "shell/settings_file.h"
#include "shell/startup.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <memory>

// Opening the database from database.ini, checking the schema and building
// the main window with its whole menu tree. Closing the previous round's
// connection and window is no part of a start-up, so it is not timed.
static void BM_StartupWork(benchmark::State& state)
{
    const QString folder = bench::schoolFolder();
    std::unique_ptr<shell::mdiORVIK> main;
    for (auto _ : state) {
        state.PauseTiming();
        main.reset();
        modMain::gcnMain().close();
        state.ResumeTiming();
        const QString failure = shell::OpenDatabaseFromSettings(folder);
        if (!failure.isEmpty())
            state.SkipWithError(qPrintable(failure));
        main = std::make_unique<shell::mdiORVIK>();
        benchmark::DoNotOptimize(main->menuControlNames().size());
    }
}
BENCHMARK(BM_StartupWork)->Unit(benchmark::kMillisecond);

// The connection alone, opened as the start-up opens it and closed again: what
// the start-up's own work is measured beside.
static void BM_StartupConnection(benchmark::State& state)
{
    const QString folder = bench::schoolFolder();
    QString error;
    const auto settings = shell::SettingsFile::read(QDir(folder).filePath(QStringLiteral("database.ini")), &error);
    const auto connection = settings ? db::ConnectionString::parse(settings->connStr, &error) : std::nullopt;
    if (!connection) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    db::Database database;
    for (auto _ : state) {
        database.open(*connection, folder);
        state.PauseTiming();
        database.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupConnection)->Unit(benchmark::kMillisecond);

// One statement's round trip: what each statement of a batch costs at the
// least on a server.
static void BM_OneStatement(benchmark::State& state)
{
    bench::openSchool();
    db::Database& database = modMain::gcnMain();
    for (auto _ : state)
        benchmark::DoNotOptimize(database.scalar(QStringLiteral("SELECT 1")));
}
BENCHMARK(BM_OneStatement)->Unit(benchmark::kMillisecond);

// Applying one user type's rights with the full menu table.
static void BM_ApplyRights(benchmark::State& state)
{
    bench::openSchool();
    shell::mdiORVIK main;
    int type = 0;
    for (auto _ : state) {
        main.ShowMenu(QStringLiteral("TYPE%1").arg(1 + type++ % 8));
        main.ShowSeparator();
    }
}
BENCHMARK(BM_ApplyRights)->Unit(benchmark::kMillisecond);
