// The fee and reduction type lists, the fee accounts link, the older fee types
// and the account type chooser on a large school: opening each with its rows.
#include "school_data.h"
#include "quiet_messages.h"

#include "fees/account_type_window.h"
#include "fees/fee_accounts_window.h"
#include "fees/fee_type_master_window.h"
#include "fees/fee_types_window.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/lookup_combo.h"
#include "shell/mod_main.h"

#include <QComboBox>
#include <QTableView>
#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {

// The generated school with forty fee and reduction types, a ledger account
// for every class and fee type, five hundred accounts of the older ledger
// under ten natures and two hundred older fee types.
void openSchoolFeeTypes()
{
    bench::openSchool();
    db::Database& database = modMain::gcnMain();
    // FeeTypes is filled last and in the same transaction as the rest, so a single row in it
    // stands for the whole set. Later benchmarks on the same database return here instead of
    // inserting the forty fees again.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM FeeTypes")).toInt() > 0)
        return;
    db::Transaction transaction(database);
    auto fee = database.prepare(QStringLiteral("INSERT INTO m_Fee_Master (vFeeDesc) VALUES (?)"));
    auto reduction = database.prepare(QStringLiteral("INSERT INTO m_reduction_plan (rdp_long_text) VALUES (?)"));
    for (int i = 1; i <= 40; ++i) {
        fee.exec({QStringLiteral("LISTED FEE %1").arg(i)});
        reduction.exec({QStringLiteral("LISTED REDUCTION %1").arg(i)});
    }
    // Every fee in m_Fee_Master, not just the forty added above, gets an account in each class
    // where it has none: fee 7 gets code 1007 there.
    database.exec(QStringLiteral("INSERT INTO FeeAccounts (nFeeID, nClassId, nAccCode)"
                                 " SELECT f.nFeeId, c.nclassid, 1000 + f.nFeeId FROM m_Fee_Master f CROSS JOIN Classes c"
                                 " WHERE NOT EXISTS (SELECT 1 FROM FeeAccounts a WHERE a.nFeeID = f.nFeeId"
                                 " AND a.nClassId = c.nclassid)"));
    auto account = database.prepare(QStringLiteral("INSERT INTO ACCMAST (naccno, saccname, caccnature, cgroupflag,"
                                                   " cacctype, ngroupno) VALUES (?, ?, ?, ?, ?, ?)"));
    for (int i = 1; i <= 500; ++i) {
        // Accounts 1 to 10 are the group rows, with 0 as their own group. For the others 1 + i %
        // 10 falls within 1 to 10, so each names a group just inserted: 25 goes under 6 and 500
        // under 1.
        const bool nature = i <= 10;
        account.exec({i, QStringLiteral("ACCOUNT %1").arg(i, 3, 10, QLatin1Char('0')), QString::number(i % 10),
                      nature ? QStringLiteral("G") : QStringLiteral("A"), QStringLiteral("A"), nature ? 0 : 1 + i % 10});
    }
    auto older = database.prepare(QStringLiteral("INSERT INTO FeeTypes (nfeeid, sfeename, naccno, nos, instl, One)"
                                                 " VALUES (?, ?, ?, 1, 0, 0)"));
    // 10 + i runs from 11 to 210, past the ten group rows, so each older fee names an ordinary
    // account from the loop above.
    for (int i = 1; i <= 200; ++i)
        older.exec({i, QStringLiteral("OLDER FEE %1").arg(i), 10 + i});
    transaction.commit();
    db::gatherStatistics(database);
}

// Times one window from construction to destruction, with the fee rows prepared before the clock
// starts. rowsOf runs inside the iteration, so whatever it calls on the window is timed too, and
// the count from the last iteration decides whether the run is valid.
template <typename Window, typename Rows>
void openWindow(benchmark::State& state, Rows rowsOf)
{
    openSchoolFeeTypes();
    bench::QuietMessages messages;
    int rows = 0;
    for (auto _ : state) {
        Window window;
        rows = rowsOf(window);
    }
    if (!messages.last.isEmpty() || rows == 0)
        state.SkipWithError("the window showed no rows");
}

} // namespace

static void BM_FeeTypeMasterOpen(benchmark::State& state)
{
    openWindow<fees::frmFeeTypeMaster>(state, [](fees::frmFeeTypeMaster& w) { return w.dgdFeeType->rowCount(); });
}
BENCHMARK(BM_FeeTypeMasterOpen)->Unit(benchmark::kMillisecond);

static void BM_ReductionTypesOpen(benchmark::State& state)
{
    openWindow<fees::frmReductionTypes>(state, [](fees::frmReductionTypes& w) { return w.dgdRedType->rowCount(); });
}
BENCHMARK(BM_ReductionTypesOpen)->Unit(benchmark::kMillisecond);

static void BM_FeeAccountsOpen(benchmark::State& state)
{
    // The grid and the class list act as conditions and the fee list gives the count: forty fees
    // beside an empty grid return 0, which openWindow reports as an error.
    openWindow<fees::frmFeeAccounts>(state, [](fees::frmFeeAccounts& w) {
        return w.dgdFeeAccounts->model()->rowCount() > 0 && w.dcbClass->count() > 0 ? w.dcbFees->count() : 0;
    });
}
BENCHMARK(BM_FeeAccountsOpen)->Unit(benchmark::kMillisecond);

static void BM_FeeTypesOpen(benchmark::State& state)
{
    openWindow<fees::frmFeeTypes>(state, [](fees::frmFeeTypes& w) { return w.cmbACC->count(); });
}
BENCHMARK(BM_FeeTypesOpen)->Unit(benchmark::kMillisecond);

static void BM_AccountTypeChooserOpen(benchmark::State& state)
{
    // OpenConnect has to run before dbcNature is counted, and its work is part of the time.
    openWindow<fees::frmType>(state, [](fees::frmType& w) {
        w.OpenConnect();
        return w.dbcNature->count();
    });
}
BENCHMARK(BM_AccountTypeChooserOpen)->Unit(benchmark::kMillisecond);
