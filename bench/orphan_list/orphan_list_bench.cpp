// The list of rows naming deleted entries on a school whose library was
// weeded under an earlier release: 5,000 copies of 1,000 titles lent 100,000
// times (and 400,000, to see the list grow with the rows), 3,000 of the copies
// deleted while their loans still named them, and 1,000 deleted subjects
// named by class subjects and teacher subjects: some 5,000 groups listed.
// Times Scan Again, the upgrade's scan, a mend of a one-loan group, the
// window's refill, a page of its list told in words as it is scrolled into
// view, and the count school-setup tells. A school generated as the run's,
// of its own, is analysed by hand once the library is written (so that the
// benchmarks after these meet the run's school without it); the same library
// written on a school of the release before and upgraded by the program's
// start ("upgraded") is planned on what the upgrade left alone.
#include "orphan_list/upgraded_school.h"
#include "orphan_list/weeded_library.h"
#include "quiet_messages.h"
#include "school_data.h"

#include "library/lending.h"
#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/stored_keys.h"
#include "platform/db/transaction.h"
#include "program_code_references.h"
#include "shell/mod_main.h"
#include "shell/orphan_rows_list.h"
#include "shell/orphan_rows_window.h"
#include "support/earlier_release.h"

#include "statement_count.h"

#include <QScrollBar>
#include <QTableWidget>

#include <benchmark/benchmark.h>

// Named apart: the benchmarks are compiled as one batch.
namespace orphan_list {

// The newest schema file of the release before this one.
constexpr int kReleaseBefore = 171;
using namespace bench::weeded;

int listedLoans(db::Database& database)
{
    return database.scalar(QStringLiteral("SELECT count(*) FROM IssueBook WHERE upper(naceno) LIKE 'OL%'")).toInt();
}

// The run's school with `loans` loans of the weeded library, analysed and
// listed as the upgrade lists it: a school of its own for each size, so that
// the benchmarks after these do not meet the library.
db::Database& openWeededLibrary(int loans)
{
    return bench::openSchoolOfItsOwn(QStringLiteral("analysed_%1").arg(loans),
                                     [loans = bench::scaled(loans)](db::Database& database) {
                                         writeWeededLibrary(database, loans, LoanNumbers::Kept);
                                         db::gatherStatistics(database);
                                         upgradeRowsOfEarlierReleases(database);
                                     });
}
enum class School { Analysed, Upgraded };

// The weeded library of the benchmark's size (its first argument) on the
// school asked for, open on the shared connection while the benchmark runs.
class WeededLibrary {
public:
    WeededLibrary(const benchmark::State& state, School school)
        : m_upgraded(school == School::Upgraded),
          m_database(m_upgraded ? bench::openUpgradedSchool(QStringLiteral("upgraded_%1").arg(state.range(0)),
                                                            kReleaseBefore,
                                                            [loans = bench::scaled(int(state.range(0)))](
                                                                db::Database& database) {
                                                                writeWeededLibrary(database, loans,
                                                                                   LoanNumbers::NotKept);
                                                            })
                                : openWeededLibrary(int(state.range(0))))
    {
    }
    ~WeededLibrary() { bench::leaveUpgradedSchool(); }
    WeededLibrary(const WeededLibrary&) = delete;
    WeededLibrary& operator=(const WeededLibrary&) = delete;

    db::Database& database() const { return m_database; }

private:
    bool m_upgraded;
    db::Database& m_database;
};


void reportSize(benchmark::State& state, db::Database& database)
{
    state.counters["groups"] = database.scalar(QStringLiteral("SELECT count(*) FROM SchemaOrphans")).toDouble();
    state.counters["loans"] = listedLoans(database);
}

// The listed group of the one open loan of the gone copy.
db::OrphanRows mendedGroup(db::Database& database, const QString& copy)
{
    for (const db::OrphanRows& group : db::listedOrphanRows(database))
        if (group.table.compare(QLatin1String("IssueBook"), Qt::CaseInsensitive) == 0
            && db::textKeyOf(group.missingKey) == db::textKeyOf(copy))
            return group;
    return {};
}

// The one open loan of a gone copy given the title's copy on the shelf, as
// the list's Give Another does it; put back as the upgrade wrote it between
// the runs.
void mendOneLoan(benchmark::State& state, School school, const QString& copy, const QString& given)
{
    const WeededLibrary library(state, school);
    db::Database& database = library.database();
    const db::OrphanRows group = mendedGroup(database, copy);
    if (group.table.isEmpty()) {
        state.SkipWithError("the gone copy's loan is not listed");
        return;
    }
    const db::QueryRows listed =
        database.readAll(QStringLiteral("SELECT * FROM SchemaOrphans WHERE sMissingKey = ?"), {group.missingKey});
    for (auto _ : state) {
        if (db::giveOrphanRows(database, group, given) != 1)
            state.SkipWithError("the loan was not given the copy");
        state.PauseTiming();
        testsupport::writeAsEarlierRelease(QStringLiteral("IssueBook"),
                                           QStringLiteral("UPDATE IssueBook SET naceno = ? WHERE naceno = ?"),
                                           {group.missingKey, given});
        db::runInTransaction(database, [&] {
            database.exec(QStringLiteral("UPDATE BooksInfo SET nstatus = ? WHERE naceno = ?"),
                          {library::kCopyAvailable, given});
            database.exec(QStringLiteral("DELETE FROM SchemaOrphans WHERE sMissingKey = ?"), {group.missingKey});
            for (const QVariantList& row : listed.rows)
                database.exec(QStringLiteral("INSERT INTO SchemaOrphans (%1) VALUES (%2)")
                                  .arg(listed.columns.join(QStringLiteral(", ")), db::placeholders(row.size())),
                              row);
        });
        state.ResumeTiming();
    }
}

} // namespace orphan_list

static void BM_OrphanListScanAgain(benchmark::State& state)
{
    const orphan_list::WeededLibrary library(state, orphan_list::School::Analysed);
    db::Database& database = library.database();
    for (auto _ : state)
        benchmark::DoNotOptimize(db::scanOrphanRows(database, db::OrphanScan::Again));
    orphan_list::reportSize(state, database);
}

// The scan as the upgrade runs it, inside the upgrade's one transaction.
static void BM_OrphanListUpgradeScan(benchmark::State& state)
{
    const orphan_list::WeededLibrary library(state, orphan_list::School::Analysed);
    db::Database& database = library.database();
    for (auto _ : state)
        db::runInTransaction(database, [&] { benchmark::DoNotOptimize(db::scanOrphanRows(database)); });
    orphan_list::reportSize(state, database);
}

static void BM_OrphanListMendOneLoan(benchmark::State& state)
{
    orphan_list::mendOneLoan(state, orphan_list::School::Analysed, orphan_list::kMendedCopy, orphan_list::kGivenCopy);
}

// The same where an earlier release stored the loan's copy number in lower
// case with trailing blanks.
static void BM_OrphanListMendPaddedLoan(benchmark::State& state, orphan_list::School school)
{
    orphan_list::mendOneLoan(state, school, orphan_list::kPaddedMendedCopy, orphan_list::kPaddedGivenCopy);
}

static void BM_OrphanListRefill(benchmark::State& state, orphan_list::School school)
{
    const orphan_list::WeededLibrary library(state, school);
    bench::QuietMessages quiet;
    shell::frmOrphanRows window;
    for (auto _ : state) {
        window.Refill();
        benchmark::DoNotOptimize(window.grdRows->rowCount());
    }
    state.counters["rows"] = window.grdRows->rowCount();
}

// The list read down page by page: each iteration scrolls the window to the
// first group not yet told, which tells the page then in view (and the page
// beyond it) in words, as the office meets it. Read to the end, the list is
// filled again with the timing paused.
static void BM_OrphanListPageInWords(benchmark::State& state, orphan_list::School school)
{
    const orphan_list::WeededLibrary library(state, school);
    db::Database& database = library.database();
    bench::QuietMessages quiet;
    shell::frmOrphanRows window;
    window.resize(1000, 700);
    window.show();
    QTableWidget* grid = window.grdRows;
    QScrollBar* bar = grid->verticalScrollBar();
    const auto untold = [&] {
        for (int row = std::max(0, grid->rowAt(0)); row < grid->rowCount(); ++row)
            if (!grid->item(row, 0))
                return row;
        return -1;
    };
    int told = 0;
    bench::StatementCount statements(state, database);
    for (auto _ : state) {
        int row = untold();
        if (row < 0) {
            state.PauseTiming();
            statements.pause();
            window.Refill();
            bar->setValue(0);
            row = untold();
            statements.resume();
            state.ResumeTiming();
        }
        const int before = told;
        bar->setValue(row);
        for (int at = row; at < grid->rowCount() && grid->item(at, 0); ++at)
            ++told;
        if (told == before) {
            state.SkipWithError("no group was told in words");
            break;
        }
    }
    if (state.iterations() > 0)
        state.counters["groups_a_page"] = double(told) / double(state.iterations());
    orphan_list::reportSize(state, database);
}

// What school-setup counts on a school whose office has not been told yet.
static void BM_OrphanListSetupCount(benchmark::State& state, orphan_list::School school)
{
    const orphan_list::WeededLibrary library(state, school);
    db::Database& database = library.database();
    db::runInTransaction(database, [&] { database.exec(QStringLiteral("UPDATE SchemaOrphans SET bTold = 0")); });
    for (auto _ : state)
        benchmark::DoNotOptimize(shell::orphan_rows::untold(database));
}

// The run's school under the names the release before gave these benchmarks.
static void BM_OrphanListMendPaddedLoan(benchmark::State& state)
{
    BM_OrphanListMendPaddedLoan(state, orphan_list::School::Analysed);
}
static void BM_OrphanListRefill(benchmark::State& state)
{
    BM_OrphanListRefill(state, orphan_list::School::Analysed);
}
static void BM_OrphanListSetupCount(benchmark::State& state)
{
    BM_OrphanListSetupCount(state, orphan_list::School::Analysed);
}
static void BM_OrphanListPageInWords(benchmark::State& state)
{
    BM_OrphanListPageInWords(state, orphan_list::School::Analysed);
}

// Each size of the analysed school is made once.
BENCHMARK(BM_OrphanListScanAgain)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListUpgradeScan)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListMendOneLoan)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListMendPaddedLoan)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListRefill)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListSetupCount)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListPageInWords)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListScanAgain)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListUpgradeScan)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListMendPaddedLoan)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListRefill)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListSetupCount)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrphanListPageInWords)->Arg(400000)->Unit(benchmark::kMillisecond);
// Each size of the upgraded school is made once.
BENCHMARK_CAPTURE(BM_OrphanListMendPaddedLoan, upgraded, orphan_list::School::Upgraded)
    ->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OrphanListRefill, upgraded, orphan_list::School::Upgraded)
    ->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OrphanListSetupCount, upgraded, orphan_list::School::Upgraded)
    ->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OrphanListPageInWords, upgraded, orphan_list::School::Upgraded)
    ->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);
