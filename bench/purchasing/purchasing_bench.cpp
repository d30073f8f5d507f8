// Purchasing on a large school with 5,000 items and 20,000 purchase invoices
// over five years: opening the invoice and order windows, the item look-up
// per keystroke, saving an invoice of 100 lines and the invoices of a month
// laid out for their preview.
#include "school_data.h"
#include "quiet_messages.h"
#include "stores/stores_data.h"

#include "purchasing/procedures.h"
#include "purchasing/purchase_invoice.h"
#include "purchasing/purchase_invoice_window.h"
#include "purchasing/purchase_order_window.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/report/report_control.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// 20,000 invoices of five lines each and 2,000 orders, written once.
void generatePurchases(db::Database& database)
{
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Purchase")).toInt() > 0)
        return;
    db::Transaction transaction(database);
    bench::InsertRows header(database,
                             QStringLiteral("INSERT INTO Purchase (InvoiceNo, SupplierInvoiceNo, SupplierInvoiceDate, "
                                            "VendorID, InvoiceTotal, InvoiceDate)"),
                             QStringLiteral("(?, ?, ?, ?, ?, ?)"));
    bench::InsertRows line(database,
                           QStringLiteral("INSERT INTO PurchaseDetails (InvoiceNo, ItemCode, Qty, PurchaseRate, "
                                          "nLandedCost)"),
                           QStringLiteral("(?, ?, ?, ?, ?)"));
    const QDate first(2022, 1, 1);
    // The invoices and orders are stored before the lines that name them.
    for (int i = 1; i <= bench::scaled(20000); ++i) {
        const QDate date = first.addDays(i % 1826);
        header.add({i, QStringLiteral("B%1").arg(i), date, i % 500 + 1, QStringLiteral("125.00"), date});
    }
    header.finish();
    for (int i = 1; i <= bench::scaled(20000); ++i) {
        for (int l = 0; l < 5; ++l)
            line.add({i, (i * 7 + l * 997) % bench::schoolSize().items + 1, QStringLiteral("5"), QStringLiteral("5.00"),
                      QStringLiteral("5.0000")});
    }
    bench::InsertRows order(database,
                            QStringLiteral("INSERT INTO PurchaseOrderHdr (POrderID, POrderDate, VendorId, grdTotal)"),
                            QStringLiteral("(?, ?, ?, ?)"));
    bench::InsertRows orderLine(database,
                                QStringLiteral("INSERT INTO PurchaseOrderDet (POrderID, ItemCode, Qty, PurchaseRate)"),
                                QStringLiteral("(?, ?, ?, ?)"));
    for (int i = 1; i <= bench::scaled(2000); ++i)
        order.add({i, first.addDays(i % 1826), i % 500 + 1, QStringLiteral("50.00")});
    order.finish();
    for (int i = 1; i <= bench::scaled(2000); ++i)
        orderLine.add({i, i % bench::schoolSize().items + 1, QStringLiteral("10"), QStringLiteral("5.00")});
    for (bench::InsertRows* rows : {&line, &orderLine})
        rows->finish();
    transaction.commit();
    db::gatherStatistics(database);
}

bool openPurchasing(benchmark::State& state)
{
    const QString failure = bench::openSchool();
    if (!failure.isEmpty()) {
        state.SkipWithError(failure.toStdString().c_str());
        return false;
    }
    purchasing::registerProcedures();
    bench::generateStores(modMain::gcnMain());
    generatePurchases(modMain::gcnMain());
    return true;
}

} // namespace

// Opening the invoice (0) or the order (1) window, shown on the screen.
static void BM_PurchaseOpenWindow(benchmark::State& state)
{
    if (!openPurchasing(state))
        return;
    bench::QuietMessages quiet;
    state.SetLabel(state.range(0) == 0 ? "frmPurchase" : "frmPurchaseOrder");
    for (auto _ : state) {
        std::unique_ptr<QWidget> window(state.range(0) == 0 ? static_cast<QWidget*>(new purchasing::frmPurchase)
                                                            : static_cast<QWidget*>(new purchasing::frmPurchaseOrder));
        window->show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_PurchaseOpenWindow)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// One keystroke in the item code box of a new invoice: the item list refilled.
static void BM_PurchaseItemLookup(benchmark::State& state)
{
    if (!openPurchasing(state))
        return;
    bench::QuietMessages quiet;
    purchasing::frmPurchase window;
    window.show();
    window.cmdOprn.newButton()->click();
    const QString typed[] = {QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("123"), QStringLiteral("1234"),
                             QStringLiteral("4")};
    int n = 0;
    for (auto _ : state)
        window.txtCode->setText(typed[n++ % 5]);
}
BENCHMARK(BM_PurchaseItemLookup)->Unit(benchmark::kMillisecond);

// Saving a new invoice of 100 lines with charges to spread (removed again untimed).
static void BM_PurchaseSaveInvoice100Lines(benchmark::State& state)
{
    if (!openPurchasing(state))
        return;
    purchasing::PurchaseInvoiceData invoice;
    invoice.billNo = QStringLiteral("BENCH");
    invoice.billDate = QDate(2026, 1, 5);
    invoice.invoiceDate = QDate(2026, 1, 5);
    invoice.vendorId = 1;
    invoice.charges.otherCharges = purchasing::Money::fromCents(1234);
    for (int i = 1; i <= 100; ++i)
        invoice.lines.append({i * 37, {}, {}, stores::Decimal::fromInt(i % 9 + 1), purchasing::Money::fromCents(10),
                              purchasing::Money::fromCents(250 + i), {}, {}, {}});
    for (auto _ : state) {
        const int number = purchasing::PurchaseInvoice::save(modMain::gcnMain(), invoice);
        state.PauseTiming();
        purchasing::PurchaseInvoice::remove(modMain::gcnMain(), number);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PurchaseSaveInvoice100Lines)->Unit(benchmark::kMillisecond);

// The invoices of one month read and laid out for the preview.
static void BM_PurchaseMonthReport(benchmark::State& state)
{
    if (!openPurchasing(state))
        return;
    // The report files of the source tree (the program lies in build/<kind>/bench).
    modMain::setProgramFolder(bench::sourceFolder());
    report::ReportControl control(modMain::gcnMain());
    control.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptInvoice.rpt")));
    control.setFormula(0, QStringLiteral("Title='Purchase Invoice - From 01/Mar/2024 To 31/Mar/2024'"));
    control.setSelectionFormula(
        QStringLiteral("{Purchase.InvoiceDate}>=Date(2024,03,01) and {Purchase.InvoiceDate}<=Date(2024,03,31)"));
    for (auto _ : state)
        benchmark::DoNotOptimize(control.build());
}
BENCHMARK(BM_PurchaseMonthReport)->Unit(benchmark::kMillisecond);
