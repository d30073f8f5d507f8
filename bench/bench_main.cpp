// Runs the benchmarks inside a Qt application with offscreen windows.
#include "bench_options.h"
#include "program_code_references.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

namespace {

// The console's report, counting the benchmarks that ended with an error, so
// that the program fails when one of them did.
class CountingReporter : public benchmark::ConsoleReporter {
public:
    CountingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Color : OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.error_occurred)
                ++failures;
        ConsoleReporter::ReportRuns(runs);
    }
    int failures = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QString error;
    if (!bench::takeRunOptions(argc, argv, &error)) {
        std::fprintf(stderr, "%s\n%s", qPrintable(error), qPrintable(bench::runUsage()));
        return 2;
    }
    QApplication app(argc, argv);
    // Saves and deletions of codes look at the columns that name them, as in the program.
    registerProgramCodeReferences();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    CountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.failures > 0)
        std::fprintf(stderr, "%d benchmark(s) ended with an error.\n", reporter.failures);
    return reporter.failures > 0 ? 1 : 0;
}
