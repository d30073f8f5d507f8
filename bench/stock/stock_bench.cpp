// Stock movements on a large school with 5,000 items and 100,000 issue lines
// over five years: the available quantity of an item, the save's check of
// one issue line, opening the issue
// window, the stock report of every item over a year up to its first page,
// and saving the opening stock of every item.
#include "school_data.h"
#include "quiet_messages.h"
#include "floor_counters.h"
#include "stores/stores_data.h"

#include "stock/issue_window.h"
#include "stock/opening_stock.h"
#include "stock/procedures.h"
#include "stores/stock_floor.h"
#include "stores/stock_quantities.h"
#include "stock/stock_report.h"
#include "platform/db/database.h"
#include "platform/db/procedures.h"
#include "platform/db/transaction.h"
#include "platform/db/work_tables.h"
#include "platform/report/report_control.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// 20,000 issues of five lines each to 300 staff ids, written once.
void generateIssues(db::Database& database)
{
    if (database.scalar(QStringLiteral("SELECT count(*) FROM StockIssueHDR")).toInt() > 0)
        return;
    db::Transaction transaction(database);
    // The lines name their issue: every issue is written before them.
    bench::InsertRows header(database, QStringLiteral("INSERT INTO StockIssueHDR (STIid, STDate, tEmpID)"),
                             QStringLiteral("(?, ?, ?)"));
    const QDate first(2022, 1, 1);
    const int issues = bench::scaled(20000);
    for (int i = 1; i <= issues; ++i)
        header.add({i, first.addDays(i % 1826), QString::number(i % 300 + 1)});
    header.finish();
    bench::InsertRows line(database, QStringLiteral("INSERT INTO StockIssueDet (STIid, ItemCode, Qty)"),
                           QStringLiteral("(?, ?, ?)"));
    for (int i = 1; i <= issues; ++i)
        for (int l = 0; l < 5; ++l)
            line.add({i, (i * 11 + l * 991) % bench::schoolSize().items + 1, QStringLiteral("1.5")});
    line.finish();
    transaction.commit();
    db::gatherStatistics(database);
}

bool openStock(benchmark::State& state)
{
    const QString failure = bench::openSchool();
    if (!failure.isEmpty()) {
        state.SkipWithError(failure.toStdString().c_str());
        return false;
    }
    stock::registerProcedures();
    bench::generateStores(modMain::gcnMain());
    generateIssues(modMain::gcnMain());
    return true;
}

QVector<int> allItems()
{
    QVector<int> codes;
    for (const auto& entry : stock::StockReport::allItems(modMain::gcnMain()))
        codes << entry.code.toInt();
    return codes;
}

} // namespace

// The available quantity of one item on a day.
static void BM_StockAvailQty(benchmark::State& state)
{
    if (!openStock(state))
        return;
    int n = 0;
    for (auto _ : state) {
        const QVariant qty = db::callProcedure(modMain::gcnMain(), QStringLiteral("spc_availqty"),
                                               {QDate(2025, 6, 30), n++ % bench::schoolSize().items + 1})
                                 .value();
        benchmark::DoNotOptimize(qty);
    }
}
BENCHMARK(BM_StockAvailQty)->Unit(benchmark::kMillisecond);

// The save's check of one issue line: the item's stock locked, then its
// lowest stock from the issue's date on, inside a transaction left unwritten.
static void BM_StockIssueLineCheck(benchmark::State& state)
{
    if (!openStock(state))
        return;
    db::Database& database = modMain::gcnMain();
    int n = 0;
    for (auto _ : state) {
        db::Transaction transaction(database);
        const int item = n++ % bench::schoolSize().items + 1;
        stock::lockItems(database, QStringLiteral("Items"), {item});
        benchmark::DoNotOptimize(stock::StockQuantities::lowestFrom(database, QDate(2023, 6, 30), item));
    }
}
BENCHMARK(BM_StockIssueLineCheck)->Unit(benchmark::kMillisecond);

// Opening the issue window, shown on the screen.
static void BM_StockOpenIssueWindow(benchmark::State& state)
{
    if (!openStock(state))
        return;
    bench::QuietMessages quiet;
    for (auto _ : state) {
        auto window = std::make_unique<stock::IssueWindow>(stock::staffIssue);
        window->show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_StockOpenIssueWindow)->Unit(benchmark::kMillisecond);

// The stock report of every item over a year: the work table filled and the
// report laid out for its preview.
static void BM_StockReportYear(benchmark::State& state)
{
    if (!openStock(state))
        return;
    modMain::setProgramFolder(bench::sourceFolder());
    const QVector<int> items = allItems();
    db::Database& database = modMain::gcnMain();
    const auto chooseYearReport = [&database](report::ReportControl& control) {
        control.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptStock.rpt")));
        control.setParameterField(0, QStringLiteral("@dtfrom;01/01/2024;true"));
        control.setParameterField(1, QStringLiteral("@dtTo;31/12/2024;true"));
        control.setParameterField(2, QStringLiteral("@SessionId;%1;true").arg(db::sessionId(database)));
    };
    bench::BatchClock batch;
    for (auto _ : state) {
        batch.start();
        stock::StockReport::fillItems(database, QDate(2024, 1, 1), QDate(2024, 12, 31), items);
        report::ReportControl control(database);
        chooseYearReport(control);
        benchmark::DoNotOptimize(control.build());
        batch.stop();
    }
    state.SetLabel(std::to_string(items.size()) + " items");
    // The floor: the items' openings, the purchases and issues before and in
    // the year summed by item, the work rows written and the report's query run.
    const QDate from(2024, 1, 1);
    const QDate to(2024, 12, 31);
    const QVariant session = db::sessionId(database);
    const QString purchases = QStringLiteral("SELECT d.ItemCode, SUM(d.Qty) FROM PurchaseDetails d INNER JOIN Purchase p "
                                             "ON p.InvoiceNo = d.InvoiceNo WHERE %1 GROUP BY d.ItemCode");
    const QString issues = QStringLiteral("SELECT d.ItemCode, SUM(d.Qty) FROM StockIssueDet d INNER JOIN StockIssueHDR h "
                                          "ON h.STIid = d.STIid WHERE %1 GROUP BY d.ItemCode");
    bench::Floor floor(database);
    floor.read(QStringLiteral("SELECT Itemcode, OpnStk FROM Items"));
    floor.read(purchases.arg(QStringLiteral("p.InvoiceDate < ?")), {from});
    floor.read(issues.arg(QStringLiteral("h.STDate < ?")), {from});
    floor.read(purchases.arg(QStringLiteral("p.InvoiceDate >= ? AND p.InvoiceDate <= ?")), {from, to});
    floor.read(issues.arg(QStringLiteral("h.STDate >= ? AND h.STDate <= ?")), {from, to});
    floor.inserted(QStringLiteral("stockreportitems"), QStringLiteral("nSessionId = ?"), {session});
    report::ReportControl control(database);
    chooseYearReport(control);
    const db::BoundQuery query = control.dataQuery();
    floor.read(query.sql, query.params);
    bench::reportFloor(state, batch, floor);
}
BENCHMARK(BM_StockReportYear)->Unit(benchmark::kMillisecond);

// Saving the opening stock of every item.
static void BM_StockSaveOpening(benchmark::State& state)
{
    if (!openStock(state))
        return;
    QVector<QPair<int, stock::Decimal>> quantities;
    // Each item as the grid shows it, compared at the save.
    QHash<int, QString> shownNames;
    for (const auto& row : stock::OpeningStock::list(modMain::gcnMain())) {
        quantities.append({row.itemCode, stock::Decimal::fromInt(row.itemCode % 40)});
        shownNames.insert(row.itemCode, row.itemName);
    }
    for (auto _ : state)
        stock::OpeningStock::save(modMain::gcnMain(), quantities, shownNames);
    state.SetLabel(std::to_string(quantities.size()) + " items");
}
BENCHMARK(BM_StockSaveOpening)->Unit(benchmark::kMillisecond);
