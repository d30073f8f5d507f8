// The report engine on a long list: 5,000 rows of a tabular report.
#include "school_data.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "shell/mod_main.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 5000;

// The largest resident size of this program so far, in megabytes.
double peakMegabytes()
{
    // Linux offers this file. Where it cannot be opened the result is 0, which stands for "not
    // known" and not for a small peak.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The kernel gives the figure in kB after a six-character label, so "VmHWM: 204800 kB" is cut
    // to "204800" and returned as 200.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

db::Database& preparedDatabase()
{
    bench::openSchool();
    db::Database& database = modMain::gcnMain();
    database.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS BenchFeeLines (sadmnno VARCHAR(20), sname VARCHAR(60),"
                                 " sclass VARCHAR(10), dpaid DATE, amount NUMERIC(12,2))"));
    // Fewer than 5,000 rows adds a full 5,000 to whatever is there; a filled table is left alone,
    // so later calls cost only the count.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM BenchFeeLines")).toInt() < kRows) {
        db::Transaction transaction(database);
        // No columns are named, so the values below must keep the order of the CREATE TABLE above.
        bench::InsertRows lines(database, QStringLiteral("INSERT INTO BenchFeeLines"),
                                QStringLiteral("(?, ?, ?, ?, ?)"));
        // Row 1234 becomes number 2235 in Class 11, paid on 5 May 2026, amount 434.34. The cents
        // are padded to two digits, so row 5 has 105.05. Neighbouring rows fall in different
        // classes, twelve in all.
        for (int i = 0; i < kRows; ++i)
            lines.add({QString::number(1001 + i), QStringLiteral("Student number %1").arg(i),
                       QStringLiteral("Class %1").arg(i % 12 + 1), QDate(2026, 4, 1).addDays(i % 200),
                       QStringLiteral("%1.%2").arg(100 + i % 900).arg(i % 100, 2, 10, QLatin1Char('0'))});
        lines.finish();
        transaction.commit();
        db::gatherStatistics(database);
    }
    return database;
}

// A fee list grouped by class with totals, written once for the run.
QString reportFile()
{
    // Static, so both benchmarks share one folder, which Qt removes with its contents when the
    // program ends normally.
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rptBenchFees.rpt"));
    if (!QFile::exists(path)) {
        // The file object ends with this block, which flushes and closes the file before its path
        // is handed to a report.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // The query reads sclass although no column shows it, because the grouping and its heading
        // need it.
        file.write(R"({"title": "Fees", "query": {"sql": "SELECT sadmnno, sname, sclass, dpaid, amount FROM BenchFeeLines"},
            "header": {"lines": [{"text": "FEES RECEIVED", "size": 12, "bold": true, "align": "center"}]},
            "table": {"columns": [{"heading": "Adm. No.", "field": "sadmnno", "width": 60},
                                  {"heading": "Name", "field": "sname"},
                                  {"heading": "Paid on", "field": "dpaid", "width": 70},
                                  {"heading": "Amount", "field": "amount", "format": "0.00", "align": "right", "width": 70}],
                      "groups": [{"field": "sclass", "heading": "{sclass}", "footer": "Total",
                                  "totals": [{"field": "amount", "format": "0.00"}]}],
                      "totals": [{"field": "amount", "format": "0.00"}]}})");
    }
    return path;
}

} // namespace

// From the run to the preview on screen: query, layout and the preview's drawing of its pages.
static void BM_ReportFirstPreviewPage(benchmark::State& state)
{
    db::Database& database = preparedDatabase();
    int pages = 0;
    for (auto _ : state) {
        // Control, document and preview are built and destroyed inside the loop, so no iteration
        // reuses the query result or layout of the one before.
        report::ReportControl control(database);
        control.setReportFileName(reportFile());
        auto document = std::make_shared<const report::ReportDocument>(control.build());
        report::ReportPreview preview(document);
        preview.resize(1000, 800);
        pages = preview.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    // This is the peak of the whole process, so it includes the set-up and any benchmark that ran
    // earlier.
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_ReportFirstPreviewPage)->Unit(benchmark::kMillisecond);

// The whole report written as PDF.
static void BM_ReportWholePdf(benchmark::State& state)
{
    db::Database& database = preparedDatabase();
    QTemporaryDir out;
    for (auto _ : state) {
        report::ReportControl control(database);
        control.setReportFileName(reportFile());
        // Each iteration writes to the same path, so the size read after the loop is that of one
        // PDF. It must be read before the temporary folder goes out of scope.
        report::writePdf(control.build(), out.filePath(QStringLiteral("fees.pdf")));
    }
    state.counters["pdf_KB"] = double(QFile(out.filePath(QStringLiteral("fees.pdf"))).size()) / 1024.0;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_ReportWholePdf)->Unit(benchmark::kMillisecond);
