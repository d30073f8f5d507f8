// The kitchen on a large school: 500 kitchen items, 20,000 invoice lines and
// 50,000 consumption lines over two years. Opening the purchase and the
// consumption windows, the available quantity of an item, saving an invoice
// of 100 lines and the stock report of every item over a year.
#include "statement_count.h"
#include "school_data.h"
#include "quiet_messages.h"
#include "kitchen/kitchen_data.h"

#include "kitchen/kitchen_consumption_window.h"
#include "kitchen/kitchen_purchase.h"
#include "kitchen/kitchen_purchase_window.h"
#include "kitchen/kitchen_stock.h"
#include "kitchen/procedures.h"
#include "platform/db/database.h"
#include "platform/db/procedures.h"
#include "platform/db/transaction.h"
#include "platform/report/report_control.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Opens the generated school, registers the kitchen's procedures and fills in its rows. A text
// returned by openSchool is a failure: the benchmark is then marked as skipped and false comes
// back, and the caller must return without running its loop.
bool openKitchen(benchmark::State& state)
{
    const QString failure = bench::openSchool();
    if (!failure.isEmpty()) {
        state.SkipWithError(failure.toStdString().c_str());
        return false;
    }
    kitchen::registerProcedures();
    bench::generateKitchen(modMain::gcnMain());
    return true;
}

} // namespace

// Building, showing and destroying the window are all timed, as the window lives for one pass of
// the loop.
static void BM_KitchenOpenPurchaseWindow(benchmark::State& state)
{
    if (!openKitchen(state))
        return;
    bench::QuietMessages quiet;
    for (auto _ : state) {
        auto window = std::make_unique<kitchen::frmShopPurchase>();
        window->show();
        // Work that show() leaves in the event queue, such as painting, is done here, so that it
        // counts in the same pass.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_KitchenOpenPurchaseWindow)->Unit(benchmark::kMillisecond);

static void BM_KitchenOpenConsumptionWindow(benchmark::State& state)
{
    if (!openKitchen(state))
        return;
    bench::QuietMessages quiet;
    for (auto _ : state) {
        auto window = std::make_unique<stock::IssueWindow>(kitchen::consumptionIssue);
        // The unique_ptr owns the window and deletes it at the end of the pass. Were Qt to delete
        // it on close as well, it would be freed twice.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_KitchenOpenConsumptionWindow)->Unit(benchmark::kMillisecond);

// What the kitchen holds of one item on a day.
static void BM_KitchenAvailQty(benchmark::State& state)
{
    if (!openKitchen(state))
        return;
    int n = 0;
    const bench::StatementCount statements(state, modMain::gcnMain());
    for (auto _ : state) {
        // The number walks over the 500 generated items and starts again: n = 0 asks for 1, n =
        // 499 for 500 and n = 500 for 1. The day lies inside the two generated years, with
        // invoices and notes both before and after it.
        const QVariant qty = db::callProcedure(modMain::gcnMain(), QStringLiteral("spc_kitchenavailqty"),
                                               {QDate(2025, 6, 30), n++ % 500 + 1})
                                 .value();
        benchmark::DoNotOptimize(qty);
    }
}
BENCHMARK(BM_KitchenAvailQty)->Unit(benchmark::kMillisecond);

// A new invoice of 100 lines with charges, each line's cost worked out.
static void BM_KitchenSaveInvoice100(benchmark::State& state)
{
    if (!openKitchen(state))
        return;
    kitchen::ShopPurchaseData invoice;
    invoice.billNo = QStringLiteral("BENCH");
    invoice.billDate = QDate(2025, 7, 1);
    invoice.invoiceDate = QDate(2025, 7, 1);
    // This is the vendor that generateKitchen stores, so the two numbers must stay the same.
    invoice.vendorId = 9001;
    invoice.charges.vat = platform::Money::fromCents(1250);
    invoice.charges.loading = platform::Money::fromCents(500);
    // The lines name the items '0001' to '0100', three of each, with amounts from 251 cents on the
    // first to 350 on the last.
    for (int l = 1; l <= 100; ++l)
        invoice.lines.append({QStringLiteral("%1").arg(l, 4, 10, QLatin1Char('0')), QString(), QString(),
                              stores::Decimal::fromInt(3), platform::Money(), platform::Money::fromCents(250 + l),
                              stores::Decimal()});
    QVector<int> saved;
    {
        // The count ends with this block, before the invoices are removed. Their numbers are kept
        // in `saved`, so that the removal is left out of the loop and the school has its former
        // invoices again.
        const bench::StatementCount statements(state, modMain::gcnMain());
        for (auto _ : state)
            saved << kitchen::ShopPurchase::save(modMain::gcnMain(), invoice);
    }
    for (int number : saved)
        kitchen::ShopPurchase::remove(modMain::gcnMain(), number);
}
BENCHMARK(BM_KitchenSaveInvoice100)->Unit(benchmark::kMillisecond);

// The stock report of every kitchen item over a year, laid out for its preview.
static void BM_KitchenStockReportYear(benchmark::State& state)
{
    if (!openKitchen(state))
        return;
    modMain::setProgramFolder(bench::sourceFolder());
    db::Database& database = modMain::gcnMain();
    QStringList codes;
    for (const auto& item : kitchen::KitchenStock::items(database))
        codes << item.code;
    for (auto _ : state) {
        // Choosing the items is timed along with building the report, as both stand inside the
        // loop.
        kitchen::KitchenStock::setReportItems(database, codes);
        report::ReportControl control(database);
        control.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptShopstockitemwise.rpt")));
        // The parameters go by position, first day and then last day. The year 2024 is the first
        // of the two that generateKitchen fills.
        control.setStoredProcParam(0, QStringLiteral("2024-01-01"));
        control.setStoredProcParam(1, QStringLiteral("2024-12-31"));
        benchmark::DoNotOptimize(control.build());
    }
    state.SetLabel(std::to_string(codes.size()) + " items");
}
BENCHMARK(BM_KitchenStockReportYear)->Unit(benchmark::kMillisecond);
