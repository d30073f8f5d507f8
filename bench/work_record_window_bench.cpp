// The record-of-work window on a large school: opening it, and choosing a
// student so that the day's record loads from a table of many days' records.
#include "school_data.h"
#include "quiet_messages.h"
#include "window_open.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/lookup_combo.h"
#include "report_cards/work_record_window.h"
#include "shell/mod_main.h"

#include <QDateEdit>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDays = 20;
const QDate kFirstDay(2026, 2, 2);

// The generated school with secondary levels for the upper half of its
// classes and a record of work for each of their students on twenty days.
void openSchoolWorkRecordWindow()
{
    db::Database& database = bench::openSchoolInLatestYear();
    if (database.scalar(QStringLiteral("SELECT count(*) FROM WorkRecord")).toInt() > 0)
        return;
    db::Transaction transaction(database);
    database.exec(QStringLiteral("UPDATE Classes SET nLevelID = CASE WHEN nclassid > 6 THEN 3 ELSE 1 END "
                                 "WHERE nLevelID IS NULL"));
    db::PreparedStatement day = database.prepare(
        QStringLiteral("INSERT INTO WorkRecord (vAdmnno, nClassID, cDivision, dDate, vWork, nYearID) "
                       "SELECT c.sadmnno, c.nclassid, c.cdivisionid, ?, 'Exercises of the day', c.nYearID "
                       "FROM StudentClass c JOIN Classes k ON k.nclassid = c.nclassid "
                       "WHERE c.nYearID = ? AND k.nLevelID > 2"));
    for (int offset = 0; offset < kDays; ++offset)
        day.exec({kFirstDay.addDays(offset), modMain::gnYearId});
    transaction.commit();
    db::gatherStatistics(database);
}

} // namespace

static void BM_WorkRecordWindowOpen(benchmark::State& state)
{
    openSchoolWorkRecordWindow();
    bench::measureWindowOpen<report_cards::frmWorkRecord>(state, [](auto& window) { return window.dbcClass; }, "classes");
}
BENCHMARK(BM_WorkRecordWindowOpen)->Unit(benchmark::kMillisecond);

static void BM_WorkRecordStudentLoad(benchmark::State& state)
{
    openSchoolWorkRecordWindow();
    bench::QuietMessages messages;
    report_cards::frmWorkRecord window;
    bench::pickAt(window.dbcClass, 0);
    bench::pickAt(window.dbcDivision, 0);
    window.dtpDate->setDate(kFirstDay.addDays(kDays / 2));
    bench::pickInTurn(state, window.dbcSubject, window.dbcSubject->count());
    if (!messages.last.isEmpty() || window.txtWork->toPlainText().isEmpty())
        state.SkipWithError(qPrintable(QStringLiteral("no record loaded: ") + messages.last));
}
BENCHMARK(BM_WorkRecordStudentLoad)->Unit(benchmark::kMillisecond);
