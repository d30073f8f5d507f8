// The term's invoice run on a large school: Retrieve for the whole school in
// the invoice window, and saving and posting the whole run.
#include "school_data.h"
#include "quiet_messages.h"
#include "floor_counters.h"
#include "statement_count.h"

#include "fees/invoice_generate_window.h"
#include "fees/invoice_generation.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/db/work_tables.h"
#include "platform/ui/lookup_combo.h"
#include "shell/mod_main.h"

#include <QAbstractItemModel>
#include <QDateEdit>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {

// The latest year's second term; the opening balances are three months overdue.
int latestYear()
{
    return modMain::gcnMain().scalar(QStringLiteral("SELECT max(nYearID) FROM AcademicYear")).toInt();
}

QDate invoiceDate()
{
    return QDate(2020 + latestYear(), 1, 10);
}

int count(const QString& table)
{
    return modMain::gcnMain().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
}

// The window with the latest year, its January term and the dates chosen, no class or parent.
void choose(fees::frmInvoiceGenerate& window)
{
    window.dbcYear->selectId(latestYear());
    window.dbcYear_Click();
    window.dbcMonth->setCurrentIndex(window.dbcMonth->findText(QStringLiteral("January")));
    window.dtpInvDate->setDate(invoiceDate());
    window.dtpDueDate->setDate(invoiceDate().addMonths(1));
}

// Takes the saved run away again, so that the next one can be saved.
void removeSavedRun()
{
    db::Database& database = modMain::gcnMain();
    db::Transaction transaction(database);
    for (const char* table : {"fac_posteddtl", "fac_postedmast"})
        database.exec(QStringLiteral("DELETE FROM %1 WHERE pvtransno IN (SELECT pvtransno FROM facParentFeeDetails)")
                          .arg(QLatin1String(table)));
    database.exec(QStringLiteral("DELETE FROM facStudentFeeBreakup"));
    database.exec(QStringLiteral("DELETE FROM facParentFeeDetails"));
    database.exec(QStringLiteral("UPDATE tblControlId SET nLastIncreNo = 1 WHERE vTblName = 'INVOICE'"));
    transaction.commit();
}

} // namespace

// Retrieve for the whole school in the window: the fee lines of every
// student, the invoices with their previous balances, and the grids shown.
static void BM_InvoiceRetrieveWholeSchool(benchmark::State& state)
{
    bench::openSchool();
    bench::QuietMessages messages;
    fees::frmInvoiceGenerate window;
    window.show();
    choose(window);
    {
        const bench::StatementCount statements(state, modMain::gcnMain());
        for (auto _ : state)
            window.cmdRetrieve_Click();
    }
    const int invoices = window.dgdParentDet->model()->rowCount();
    if (!messages.last.isEmpty() || invoices == 0)
        state.SkipWithError(qPrintable(QStringLiteral("nothing retrieved: ") + messages.last));
    state.counters["invoices"] = invoices;
    state.counters["lines"] = count(QStringLiteral("tmpFacStudentFeeBreakup"));
}
BENCHMARK(BM_InvoiceRetrieveWholeSchool)->Unit(benchmark::kMillisecond);

// Save of the whole prepared run in the window: every invoice numbered,
// stored with its lines and posted as one voucher, in one transaction.
static void BM_InvoiceSaveAndPostWholeRun(benchmark::State& state)
{
    bench::openSchool();
    modMain::gnLocCode = 1;
    bench::QuietMessages messages;
    fees::frmInvoiceGenerate window;
    window.show();
    choose(window);
    int invoices = 0;
    bench::BatchClock batch;
    {
        bench::StatementCount statements(state, modMain::gcnMain());
        for (auto _ : state) {
            state.PauseTiming();
            statements.pause();
            removeSavedRun();
            window.cmdRetrieve_Click();
            window.cmdEdit_Click();
            statements.resume();
            state.ResumeTiming();
            batch.start();
            window.cmdSave_Click();
            batch.stop();
            state.PauseTiming();
            statements.pause();
            invoices = count(QStringLiteral("facParentFeeDetails"));
            statements.resume();
            state.ResumeTiming();
        }
    }
    if (!messages.last.startsWith(QLatin1String("Data Saved Successfully")) || invoices == 0)
        state.SkipWithError(qPrintable(QStringLiteral("not saved: ") + messages.last));
    state.counters["invoices"] = invoices;
    state.counters["vouchers"] = count(QStringLiteral("fac_postedmast"));
    // The floor: the prepared run read, then the invoices, their lines, their
    // vouchers with the voucher lines, and the invoice counter written.
    bench::Floor floor(modMain::gcnMain());
    const qint64 session = db::sessionId(modMain::gcnMain());
    for (const char* table : {"tmpFacParentDetails", "tmpFacStudentFeeBreakup"})
        floor.read(QStringLiteral("SELECT * FROM %1 WHERE nSessionId = ?").arg(QLatin1String(table)), {session});
    floor.inserted(QStringLiteral("facParentFeeDetails"), QStringLiteral("1 = 1"));
    floor.inserted(QStringLiteral("facStudentFeeBreakup"), QStringLiteral("1 = 1"));
    const QString posted = QStringLiteral("pvtransno IN (SELECT pvtransno FROM facParentFeeDetails)");
    floor.inserted(QStringLiteral("fac_postedmast"), posted);
    floor.inserted(QStringLiteral("fac_posteddtl"), posted);
    floor.updated(QStringLiteral("tblControlId"), {QStringLiteral("nControlId")}, {QStringLiteral("nLastIncreNo")},
                  QStringLiteral("vTblName = 'INVOICE' AND nYearID = ?"), {latestYear()});
    bench::reportFloor(state, batch, floor);
    removeSavedRun();
}
BENCHMARK(BM_InvoiceSaveAndPostWholeRun)->Unit(benchmark::kMillisecond);
