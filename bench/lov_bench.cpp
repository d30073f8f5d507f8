// The list-of-values popup on a long list: 5,000 students to pick from.
#include "school_data.h"
#include "lov_popup.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_registry.h"
#include "shell/lov_window.h"
#include "shell/mod_main.h"
#include "shell/windows.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {

// Both the rows written and the count checked after the loop. If it is lowered while a longer
// table stands, that table is kept and the check fails, since the popup's query has no upper
// limit.
constexpr int kRowsLov = 5000;

void preparePickList()
{
    bench::openSchool();
    db::Database& database = modMain::gcnMain();
    database.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS BenchLovStudents (nid INTEGER PRIMARY KEY,"
                                 " sadmnno VARCHAR(20), sname VARCHAR(60))"));
    if (database.scalar(QStringLiteral("SELECT count(*) FROM BenchLovStudents")).toInt() < kRowsLov) {
        db::Transaction transaction(database);
        database.exec(QStringLiteral("DELETE FROM BenchLovStudents"));
        bench::InsertRows students(database, QStringLiteral("INSERT INTO BenchLovStudents (nid, sadmnno, sname)"),
                                   QStringLiteral("(?, ?, ?)"));
        // The first row is nid 1, admission number 1001, "Student number 0"; the last is nid 5000,
        // number 6000, "Student number 4999".
        for (int i = 0; i < kRowsLov; ++i)
            students.add({i + 1, QString::number(1001 + i), QStringLiteral("Student number %1").arg(i)});
        students.finish();
        transaction.commit();
        db::gatherStatistics(database);
    }
}

} // namespace

// From the calling window's SetupLov to the popup on screen with its list filled.
static void BM_LovOpen5000(benchmark::State& state)
{
    preparePickList();
    shell::registerWindows();
    // Shows the dialog and returns at once, where a modal run would wait for a user and the loop
    // would never reach the closing of the popup.
    ui::setModalRunner([](QDialog* dialog) {
        dialog->show();
        return 0;
    });
    QWidget caller;
    auto* target = new QLineEdit(&caller);
    caller.show();
    int rows = 0;
    for (auto _ : state) {
        // The bound 0 lets every row through, as nid starts at 1.
        modMain::SetupLov(QStringLiteral("SELECT sadmnno, sname FROM BenchLovStudents WHERE nid > ? ORDER BY nid"),
                          {0}, QStringLiteral("Select the Student"), QStringLiteral("Admn No."), QStringLiteral("Name"),
                          1500, 3000, 2, 1);
        modMain::goLovTarget = target;
        shell::ShowLov(target);
        // Handles the events waiting after the popup is shown, so that their cost counts in the
        // pass.
        QCoreApplication::processEvents();
        // The popup is gone after this, so the next pass times a fresh opening. `rows` keeps the
        // last pass's count.
        rows = bench::closeLovPopup(state);
    }
    // The runner outlives this function unless taken out, and benchmarks run later would get it
    // too.
    ui::setModalRunner(nullptr);
    // Also catches a popup that never opened, which counts as 0 rows.
    if (rows != kRowsLov)
        state.SkipWithError("the popup did not list every row");
    state.counters["rows"] = rows;
}
BENCHMARK(BM_LovOpen5000)->Unit(benchmark::kMillisecond);
