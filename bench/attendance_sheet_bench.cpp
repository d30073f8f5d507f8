// The attendance sheet of a division of sixty: drawing a month with its
// stored days and saving it again, as it stands and with every day changed.
#include "attendance_division.h"
#include "quiet_messages.h"
#include "floor_counters.h"
#include "statement_count.h"

#include "attendance/attendance_window.h"
#include "attendance/student_absent.h"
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

void chooseOctober(attendance::frmAttendance& window)
{
    window.cmbMonth->setCurrentIndex(window.cmbMonth->findText(QStringLiteral("October")));
    window.cmbMonth_Click();
}

// Today pinned while the sheet is open, so that the month's days fall alike on every run.
struct PinnedToday {
    explicit PinnedToday(const QDate& today) { platform::pinToday(today); }
    ~PinnedToday() { platform::pinToday(QDate()); }
    PinnedToday(const PinnedToday&) = delete;
    PinnedToday& operator=(const PinnedToday&) = delete;
};

// The sheet of the division of sixty chosen down to its term, its messages
// answered and kept.
struct OpenAttendanceSheet {
    OpenAttendanceSheet() { chooseDivisionAttendanceSheet(window, division); }

    const attendance::AttendancePrint division = bench::divisionOfSixty();
    PinnedToday today{QDate(2026, 12, 12)};
    bench::QuietMessages messages;
    attendance::frmAttendance window;
};

} // namespace

// Choosing the month: the sixty students listed, every day painted and the
// month's stored days laid over them.
static void BM_AttendanceSheetDrawMonth(benchmark::State& state)
{
    OpenAttendanceSheet sheet;
    attendance::frmAttendance& window = sheet.window;
    for (auto _ : state)
        chooseOctober(window);
    if (!sheet.messages.last.isEmpty() || window.MSHFAttendance->rowCount() != kStudentsAttendanceSheet + 1)
        state.SkipWithError(
            qPrintable(QStringLiteral("%1 rows: ").arg(window.MSHFAttendance->rowCount()) + sheet.messages.last));
}
BENCHMARK(BM_AttendanceSheetDrawMonth)->Unit(benchmark::kMillisecond);

// Save: the sixty students' 31 days replaced in one transaction.
static void BM_AttendanceSheetSaveMonth(benchmark::State& state)
{
    OpenAttendanceSheet sheet;
    attendance::frmAttendance& window = sheet.window;
    bench::QuietMessages& messages = sheet.messages;
    const attendance::AttendancePrint& division = sheet.division;
    chooseOctober(window);
    bench::BatchClock batch;
    for (auto _ : state) {
        messages.last.clear();
        batch.start();
        window.cmdSave_Click();
        batch.stop();
        if (messages.last != QLatin1String("Record Saved Successfully")) {
            state.SkipWithError(qPrintable(messages.last));
            break;
        }
    }
    // The floor: the division's October replaced.
    bench::Floor floor(modMain::gcnMain());
    floor.replaced(QStringLiteral("StudentAbsent"), QStringLiteral("nyearid = ? AND nClassID = ? AND DivisionID = ? AND nMon = 10"),
                   {division.yearId, division.classId, division.division});
    bench::reportFloor(state, batch, floor);
}
BENCHMARK(BM_AttendanceSheetSaveMonth)->Unit(benchmark::kMillisecond);

// The month saved by the record class the sheet's Save calls, every day of
// every student changed since the last save (all present, then all absent, in
// turn): every stored row is written again.
static void BM_AttendanceSaveMonthEveryDayChanged(benchmark::State& state)
{
    const attendance::AttendancePrint division = bench::divisionOfSixty();
    db::Database& database = modMain::gcnMain();
    const QDate termStart = database.scalar(QStringLiteral("SELECT termStart FROM Terms WHERE Termid = ?"),
                                            {division.termId})
                                .toDate();
    attendance::MonthSheet sheet{division.yearId, division.termId, division.classId, division.division,
                                 termStart.year(), 10, {}, {}};
    const QVector<attendance::SheetStudent> students =
        attendance::sheetStudents(database, division.yearId, division.classId, division.division);
    const auto markedAll = [&](QChar kind) {
        sheet.students.clear();
        for (const attendance::SheetStudent& student : students) {
            QHash<int, QChar> days;
            for (int day = 1; day <= 31; ++day)
                days.insert(day, kind);
            sheet.students.push_back({student.admnNo, days});
        }
        return sheet;
    };
    const attendance::MonthSheet present = markedAll(QChar('P'));
    const attendance::MonthSheet absent = markedAll(QChar('A'));
    const QDate today(2026, 12, 12);
    // Kept from run to run, so that every save changes the month.
    static int round = 0;
    const bench::StatementCount statements(state, database);
    for (auto _ : state) {
        if (attendance::saveMonth(database, ++round % 2 == 0 ? present : absent, today)
            != kStudentsAttendanceSheet * 31) {
            state.SkipWithError("the month was not saved whole");
            break;
        }
    }
}
BENCHMARK(BM_AttendanceSaveMonthEveryDayChanged)->Unit(benchmark::kMillisecond);
