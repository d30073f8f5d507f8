// The fee setup windows on a large school: opening each and showing its rows
// (the class fees of a class, a year's fee plan, every numbering setting).
#include "school_data.h"
#include "quiet_messages.h"

#include "fees/control_window.h"
#include "fees/fee_setup_window.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/lookup_combo.h"
#include "shell/mod_main.h"

#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The generated school with thirty fee types priced for every class in every
// year, a fee plan of three terms a year and a numbering setting a year.
int openSchoolFeeSetup()
{
    bench::openSchool();
    db::Database& database = modMain::gcnMain();
    const int year = database.scalar(QStringLiteral("SELECT max(nYearID) FROM AcademicYear")).toInt();
    // The generated school has the fees of its latest year already.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM m_Fee_Master WHERE vFeeDesc = 'BENCH FEE 1'")).toInt() > 0)
        return year;
    // One transaction covers the whole fill, so 'BENCH FEE 1', which the test above looks for, is
    // never stored without the rows that follow.
    db::Transaction transaction(database);
    auto fee = database.prepare(QStringLiteral("INSERT INTO m_Fee_Master (vFeeDesc) VALUES (?)"));
    for (int i = 1; i <= 30; ++i)
        fee.exec({QStringLiteral("BENCH FEE %1").arg(i)});
    // The insert above names no fee ids, so the new fees are found by description. Each year,
    // class and fee makes one row: 2 years and 12 classes would give 2 x 12 x 30 = 720.
    database.exec(QStringLiteral("INSERT INTO Fee_Class_Link (nfkYearID, nfkClassID, nfkFeeTypeID, nAmount, vSymbol)"
                                 " SELECT y.nyearid, c.nclassid, f.nFeeId, 125.50, 'USD'"
                                 " FROM AcademicYear y CROSS JOIN Classes c CROSS JOIN m_Fee_Master f"
                                 " WHERE f.vFeeDesc LIKE 'BENCH FEE %'"
                                 " AND NOT EXISTS (SELECT 1 FROM Fee_Class_Link l WHERE l.nfkYearID = y.nyearid"
                                 " AND l.nfkClassID = c.nclassid AND l.nfkFeeTypeID = f.nFeeId)"));
    // The check is by year alone: a year that has a plan keeps it unchanged, and one without gets
    // a row for each of the months 1, 4 and 9. BenchFees leaves these rows in place, so the check
    // also keeps a later setup from adding them twice.
    database.exec(QStringLiteral("INSERT INTO m_installment_plan_level (nfkYearID, vFeeMonth, vFeeDescription)"
                                 " SELECT y.nyearid, m.vMonthName, 'TERM OF ' || m.vMonthName FROM AcademicYear y"
                                 " CROSS JOIN Month_Details m WHERE m.Id IN (1, 4, 9)"
                                 " AND NOT EXISTS (SELECT 1 FROM m_installment_plan_level p WHERE p.nfkYearID = y.nyearid)"));
    database.exec(QStringLiteral("INSERT INTO tblControlId (nYearID, vModuleId, vTblName, vPreFixVal, nSqStartNo, nLastIncreNo)"
                                 " SELECT nyearid, 'I', 'INVOICE', 'INV', 1, 1 FROM AcademicYear y"
                                 " WHERE NOT EXISTS (SELECT 1 FROM tblControlId c WHERE c.nYearID = y.nyearid"
                                 " AND c.vTblName = 'INVOICE')"));
    transaction.commit();
    db::gatherStatistics(database);
    return year;
}

// Takes the thirty fee types away again at the end of a benchmark, so that
// the invoice run bills the generated school's own fees only.
struct BenchFees {
    // This initializer does the setup, so creating a BenchFees stores the fees and keeps the year
    // to show.
    int year = openSchoolFeeSetup();
    BenchFees() = default;
    // A copy's destructor would take the fees away while the original was still in use.
    BenchFees(const BenchFees&) = delete;
    BenchFees& operator=(const BenchFees&) = delete;
    ~BenchFees()
    {
        db::Database& database = modMain::gcnMain();
        db::Transaction transaction(database);
        // Prices go first: they are found through the fee types' descriptions, which the next
        // statement removes.
        database.exec(QStringLiteral("DELETE FROM Fee_Class_Link WHERE nfkFeeTypeID IN "
                                     "(SELECT nFeeId FROM m_Fee_Master WHERE vFeeDesc LIKE 'BENCH FEE %')"));
        database.exec(QStringLiteral("DELETE FROM m_Fee_Master WHERE vFeeDesc LIKE 'BENCH FEE %'"));
        transaction.commit();
    }
};

} // namespace

static void BM_FeeSetWindowOpen(benchmark::State& state)
{
    // Made outside the loop, so neither storing nor removing the fees is timed; declared first, it
    // is destroyed last, after the windows are gone.
    const BenchFees fees;
    const int year = fees.year;
    bench::QuietMessages messages;
    int rows = 0;
    for (auto _ : state) {
        // The window is built and destroyed within the pass, so the time covers its destruction
        // too.
        const std::unique_ptr<ui::BatchGridForm> window(fees::newFeeSetWindow());
        window->keyLists().at(0)->selectId(year);
        window->keyLists().at(1)->setCurrentIndex(window->keyLists().at(1)->count() - 1);
        rows = window->grid()->rowCount();
    }
    // The count is that of the last pass. A message or an empty grid turns the result into an
    // error, so that the time of a window showing nothing is not reported.
    if (!messages.last.isEmpty() || rows == 0)
        state.SkipWithError("the class fees were not shown");
}
BENCHMARK(BM_FeeSetWindowOpen)->Unit(benchmark::kMillisecond);

static void BM_FeeInstWindowOpen(benchmark::State& state)
{
    const BenchFees fees;
    const int year = fees.year;
    bench::QuietMessages messages;
    int rows = 0;
    for (auto _ : state) {
        const std::unique_ptr<ui::BatchGridForm> window(fees::newFeeInstWindow());
        window->keyLists().at(0)->selectId(year);
        // Only the year is chosen before the rows are counted, unlike the class fees, which take a
        // class as well.
        rows = window->grid()->rowCount();
    }
    if (!messages.last.isEmpty() || rows == 0)
        state.SkipWithError("the fee plan was not shown");
}
BENCHMARK(BM_FeeInstWindowOpen)->Unit(benchmark::kMillisecond);

static void BM_ControlWindowOpen(benchmark::State& state)
{
    const BenchFees fees;
    bench::QuietMessages messages;
    int rows = 0;
    for (auto _ : state) {
        // Nothing is chosen here: the rows are counted straight after construction, so the
        // constructor has to fill the grid for the check below to pass.
        fees::frmControl window;
        rows = window.msfControl->rowCount();
    }
    if (!messages.last.isEmpty() || rows == 0)
        state.SkipWithError("the settings were not shown");
}
BENCHMARK(BM_ControlWindowOpen)->Unit(benchmark::kMillisecond);
