// The printed attendance sheet of a division of sixty for a whole term.
#include "quiet_messages.h"
#include "attendance_division.h"

#include "attendance/attendance_print.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "shell/mod_main.h"

#include <benchmark/benchmark.h>

// From the Print button to the preview on screen: the class teacher, the
// query through the view, the cross-tab of each month and the preview.
static void BM_AttendanceSheetPrint(benchmark::State& state)
{
    const attendance::AttendancePrint sheet = bench::divisionOfSixty();
    bench::QuietMessages messages;
    int pages = 0;
    for (auto _ : state) {
        report::ReportControl control(modMain::gcnMain());
        report::ReportPreview* preview = attendance::printAttendanceSheet(control, sheet);
        if (!preview) {
            state.SkipWithError(qPrintable(messages.last));
            break;
        }
        pages = preview->pageCount();
        delete preview;
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_AttendanceSheetPrint)->Unit(benchmark::kMillisecond);
