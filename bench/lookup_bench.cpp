// The data-bound combo and the read-only grid model on long lists.
#include "school_data.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/query_table_model.h"
#include "shell/mod_main.h"

#include <QTableView>
#include <benchmark/benchmark.h>

namespace {

// Leaves at least `rows` rows in BenchLookupRows on the school's shared connection. A call that
// finds enough there writes nothing, so the two benchmarks can share one filling.
void prepareRows(int rows)
{
    bench::openSchool();
    db::Database& database = modMain::gcnMain();
    database.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS BenchLookupRows (nid INTEGER PRIMARY KEY,"
                                 " sname VARCHAR(60), dwhen DATE)"));
    // A table that falls short is emptied and written whole, so the new numbers from 1 on cannot
    // clash with keys already there. A longer table is left as it is.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM BenchLookupRows")).toInt() < rows) {
        db::Transaction transaction(database);
        database.exec(QStringLiteral("DELETE FROM BenchLookupRows"));
        bench::InsertRows insert(database, QStringLiteral("INSERT INTO BenchLookupRows (nid, sname, dwhen)"),
                                 QStringLiteral("(?, ?, ?)"));
        // Row i = 0 gets nid 1, "Row number 0" and 1 January 2026; i = 364 gets 31 December, and i
        // = 365 starts again at 1 January.
        for (int i = 0; i < rows; ++i)
            insert.add({i + 1, QStringLiteral("Row number %1").arg(i), QDate(2026, 1, 1).addDays(i % 365)});
        insert.finish();
        transaction.commit();
        db::gatherStatistics(database);
    }
}

} // namespace

// A combo of 5,000 entries refilled from its query.
static void BM_LookupComboFill5000(benchmark::State& state)
{
    prepareRows(10000);
    ui::LookupCombo combo;
    // The bound 5000 takes the first half of the 10,000 rows, as nid runs from 1 without gaps.
    combo.setSource(modMain::gcnMain(),
                    {QStringLiteral("SELECT nid, sname FROM BenchLookupRows WHERE nid <= ? ORDER BY nid"), {5000}});
    for (auto _ : state) {
        combo.refill();
        benchmark::DoNotOptimize(combo.count());
    }
}
BENCHMARK(BM_LookupComboFill5000)->Unit(benchmark::kMillisecond);

// A grid of 10,000 rows filled from its query and painted once.
static void BM_QueryTableModelShow10000(benchmark::State& state)
{
    prepareRows(10000);
    ui::QueryTableModel model;
    model.setSource(modMain::gcnMain(),
                    {QStringLiteral("SELECT nid, sname, dwhen FROM BenchLookupRows ORDER BY nid"), {}}, 0, {1, 2});
    // Column 2 is dwhen, counting the query's columns from 0.
    model.setDateColumns({2});
    QTableView view;
    view.setModel(&model);
    view.resize(800, 600);
    view.show();
    for (auto _ : state) {
        model.refill();
        // grab() paints the view into a pixmap at once, so the painting falls inside the timed
        // pass without an event loop. Only the rows that fit the 800 by 600 view are painted,
        // while refill() covers the whole query.
        view.grab();
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_QueryTableModelShow10000)->Unit(benchmark::kMillisecond);
