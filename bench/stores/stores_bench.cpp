// The stores masters on a large school with 5,000 items and 500 vendors:
// opening each master window, the item name search per keystroke, and Find
// and NewCode of the item record.
#include "statement_count.h"
#include "school_data.h"
#include "quiet_messages.h"
#include "stores/stores_data.h"

#include "stores/item_category_window.h"
#include "stores/item_desc_window.h"
#include "stores/item_group_window.h"
#include "stores/items.h"
#include "stores/items_window.h"
#include "stores/location_window.h"
#include "stores/supplier_window.h"
#include "stores/unit_window.h"
#include "stores/vendor_window.h"

#include "shell/mod_main.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

bool openStores(benchmark::State& state)
{
    const QString failure = bench::openSchool();
    if (!failure.isEmpty()) {
        state.SkipWithError(failure.toStdString().c_str());
        return false;
    }
    bench::generateStores(modMain::gcnMain());
    return true;
}

const std::function<QWidget*()> kWindows[] = {
    [] { return new stores::frmLocation; },     [] { return new stores::frmUnit; },
    [] { return new stores::frmItemCategory; }, [] { return new stores::frmGroup; },
    [] { return new stores::frmItems; },        [] { return new stores::frmSupplier; },
    [] { return new stores::frmVendor; },       [] { return new stores::frmItemDesc; },
};
const char* kWindowNames[] = {"frmLocation", "frmUnit",     "frmItemCategory", "frmGroup",
                              "frmItems",    "frmSupplier", "frmVendor",       "frmItemDesc"};

} // namespace

// Opening a master window: its rows read, the first shown, the window on the screen.
static void BM_StoresOpenWindow(benchmark::State& state)
{
    if (!openStores(state))
        return;
    bench::QuietMessages quiet;
    const auto index = std::size_t(state.range(0));
    state.SetLabel(kWindowNames[index]);
    for (auto _ : state) {
        std::unique_ptr<QWidget> window(kWindows[index]());
        window->show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_StoresOpenWindow)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

// One keystroke of the item name search: the grid lists the items whose names begin with the text.
static void BM_StoresItemNameSearch(benchmark::State& state)
{
    if (!openStores(state))
        return;
    stores::frmItems window;
    window.show();
    window.ShowLookupGrid();
    const QString typed[] = {QStringLiteral("S"), QStringLiteral("SU"), QStringLiteral("SUG"), QStringLiteral("SUGA"),
                             QStringLiteral("SUGAR 1")};
    int n = 0;
    const bench::StatementCount statements(state, modMain::gcnMain());
    for (auto _ : state)
        window.txtCode->setText(typed[n++ % 5]);
}
BENCHMARK(BM_StoresItemNameSearch)->Unit(benchmark::kMillisecond);

static void BM_StoresItemFind(benchmark::State& state)
{
    if (!openStores(state))
        return;
    stores::Items items(modMain::gcnMain());
    int code = 0;
    for (auto _ : state) {
        code = (code + 96) % bench::schoolSize().items + 1;
        benchmark::DoNotOptimize(items.Find(code));
    }
}
BENCHMARK(BM_StoresItemFind)->Unit(benchmark::kMicrosecond);

static void BM_StoresItemNewCode(benchmark::State& state)
{
    if (!openStores(state))
        return;
    stores::Items items(modMain::gcnMain());
    for (auto _ : state)
        benchmark::DoNotOptimize(items.NewCode());
}
BENCHMARK(BM_StoresItemNewCode)->Unit(benchmark::kMicrosecond);
