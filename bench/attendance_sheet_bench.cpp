// The attendance sheet of a division of sixty: drawing a month with its
// stored days and saving it again.
#include "attendance_division.h"
#include "quiet_messages.h"
#include "floor.h"

#include "attendance/attendance_window.h"
#include "platform/clock.h"
#include "shell/mod_main.h"
#include "platform/ui/lookup_combo.h"

#include <QComboBox>
#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int kStudentsAttendanceSheet = 60;

// The sheet chosen down to its division and term, with no month yet.
void chooseDivisionAttendanceSheet(attendance::frmAttendance& window, const attendance::AttendancePrint& division)
{
    window.cmbYear->selectId(division.yearId);
    window.cmbYear_Click();
    window.cmbClass->selectId(division.classId);
    window.cmbClass_Click();
    window.cmbDivision->selectId(division.division);
    window.cmbDivision_Click();
    window.cmbTerm->selectId(division.termId);
    window.cmbTerm_Click();
}

// Today pinned to 12 December 2026 while it stands.
class AttendanceBenchToday {
public:
    AttendanceBenchToday() { platform::pinToday(QDate(2026, 12, 12)); }
    ~AttendanceBenchToday() { platform::pinToday(QDate()); }
    AttendanceBenchToday(const AttendanceBenchToday&) = delete;
    AttendanceBenchToday& operator=(const AttendanceBenchToday&) = delete;
};

// The sheet on the division of sixty, chosen down to its term, with today pinned.
struct DivisionOfSixtySheet {
    DivisionOfSixtySheet() { chooseDivisionAttendanceSheet(window, division); }

    const attendance::AttendancePrint division = bench::divisionOfSixty();
    AttendanceBenchToday today;
    bench::QuietMessages messages;
    attendance::frmAttendance window;
};

void chooseOctober(attendance::frmAttendance& window)
{
    window.cmbMonth->setCurrentIndex(window.cmbMonth->findText(QStringLiteral("October")));
    window.cmbMonth_Click();
}

} // namespace

// Choosing the month: the sixty students listed, every day painted and the
// month's stored days laid over them.
static void BM_AttendanceSheetDrawMonth(benchmark::State& state)
{
    DivisionOfSixtySheet sheet;
    for (auto _ : state)
        chooseOctober(sheet.window);
    const int rows = sheet.window.MSHFAttendance->rowCount();
    if (!sheet.messages.last.isEmpty() || rows != kStudentsAttendanceSheet + 1)
        state.SkipWithError(qPrintable(QStringLiteral("%1 rows: ").arg(rows) + sheet.messages.last));
}
BENCHMARK(BM_AttendanceSheetDrawMonth)->Unit(benchmark::kMillisecond);

// Save: the sixty students' 31 days replaced in one transaction.
static void BM_AttendanceSheetSaveMonth(benchmark::State& state)
{
    DivisionOfSixtySheet sheet;
    chooseOctober(sheet.window);
    bench::BatchClock batch;
    for (auto _ : state) {
        sheet.messages.last.clear();
        batch.start();
        sheet.window.cmdSave_Click();
        batch.stop();
        if (sheet.messages.last != QLatin1String("Record Saved Successfully")) {
            state.SkipWithError(qPrintable(sheet.messages.last));
            break;
        }
    }
    // The floor: the division's October replaced.
    bench::Floor floor(modMain::gcnMain());
    floor.replaced(QStringLiteral("StudentAbsent"), QStringLiteral("nyearid = ? AND nClassID = ? AND DivisionID = ? AND nMon = 10"),
                   {sheet.division.yearId, sheet.division.classId, sheet.division.division});
    bench::reportFloor(state, batch, floor);
}
BENCHMARK(BM_AttendanceSheetSaveMonth)->Unit(benchmark::kMillisecond);
