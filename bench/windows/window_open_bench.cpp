// Every registered window opened on a large school: each shows and fills in
// under 300 ms. The slowest window is reported as counters; one over the limit
// ends the benchmark with an error naming it.
#include "quiet_messages.h"
#include "bench_options.h"
#include "school_data.h"

#include "platform/db/database.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_registry.h"
#include "program_code_references.h"
#include "program_procedures.h"
#include "program_windows.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kLimitMs = 300;

// Windows opened only from another window, with what it gives them.
bool openedByOthers(const QString& name)
{
    return name == QLatin1String("frmLov") || name == QLatin1String("frmGrid");
}

void closeEverythingBut(const QWidget* kept)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != kept && window->isVisible())
            window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

static void BM_OpenEveryWindow(benchmark::State& state)
{
    if (const QString failure = bench::openSchool(); !failure.isEmpty()) {
        state.SkipWithError(failure.toUtf8().constData());
        return;
    }
    db::Database& database = modMain::gcnMain();
    modMain::gnYearId = database.scalar(QStringLiteral("SELECT max(nYearID) FROM AcademicYear")).toInt();
    registerProgramProcedures();
    registerProgramCodeReferences();
    registerProgramWindows();
    ui::setModalRunner([](QDialog* dialog) {
        dialog->show();
        return 0;
    });
    bench::QuietMessages quiet;
    // Every window of the program opens over its main window, so what Qt does
    // once for the first window shown is paid by the main window, as it is at start-up.
    shell::mdiORVIK mainWindow;
    mainWindow.show();
    QCoreApplication::processEvents();
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    QString slowest;
    qint64 slowestMs = 0;
    int opened = 0;
    for (auto _ : state) {
        for (const QString& name : registry.knownNames()) {
            if (!registry.isBuilt(name) || openedByOthers(name))
                continue;
            QElapsedTimer clock;
            clock.start();
            QWidget* window = registry.instanceOf(name);
            if (window) {
                window->show();
                QCoreApplication::processEvents();
                ++opened;
            }
            const qint64 ms = clock.elapsed();
            if (ms > slowestMs) {
                slowestMs = ms;
                slowest = name;
            }
            state.PauseTiming();
            closeEverythingBut(&mainWindow);
            state.ResumeTiming();
        }
    }
    state.counters["windows"] = opened / double(state.iterations());
    state.counters["slowest_ms"] = double(slowestMs);
    state.SetLabel(slowest.toStdString());
    // The quick run only shows that every window opens: its times are taken on a loaded machine.
    if (slowestMs > kLimitMs && !bench::runOptions().quick)
        state.SkipWithError(QStringLiteral("%1 took %2 ms to open").arg(slowest).arg(slowestMs).toUtf8().constData());
}
BENCHMARK(BM_OpenEveryWindow)->Unit(benchmark::kMillisecond)->Iterations(1);
