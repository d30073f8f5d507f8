/*
 * Splits the command line between this program and Google Benchmark, and keeps the program's share
 * for the rest of the run. takeRunOptions collects its own options in a local copy and the other
 * arguments in a list, then writes the list back to argv and stores the copy. runOptions reads
 * what was stored, so before a successful takeRunOptions it gives only the defaults.
 */
#include "bench_options.h"

#include <QByteArray>
#include <vector>

namespace bench {

namespace {

// A static inside the function is made at first use, so it is ready whichever source file asks
// first.
RunOptions& current()
{
    static RunOptions options;
    return options;
}

// One iteration of each benchmark.
char kOneIteration[] = "--benchmark_min_time=0";

} // namespace

QString runUsage()
{
    return QStringLiteral(
        "school_bench [--db CONNECTION] [--schema NAME] [--quick] [--students N] [--items N]\n"
        "             [--divisions N] [Google Benchmark options]\n"
        "  --db      connection string as in database.ini (default: SCHOOL_TEST_DB, else a\n"
        "            temporary SQLite file)\n"
        "  --schema  PostgreSQL schema of the generated school, dropped and made again\n"
        "            (default school_bench)\n"
        "  --quick   one iteration of each benchmark on a small school\n"
        "  --students N, --items N, --divisions N\n"
        "            students on the roll, items in the stores and divisions of each class\n"
        "            (at most 26) in place of the large school's 2000, 5000 and 5\n");
}

std::optional<RunOptions> takeRunOptions(int& argc, char** argv, QString* error)
{
    // A bad option returns before argc, argv or the stored options are touched.
    RunOptions options;
    std::vector<char*> kept{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QByteArray name(argv[i]);
        if (name == "--quick") {
            options.quick = true;
        } else if (name == "--db" || name == "--schema") {
            if (i + 1 >= argc) {
                *error = QStringLiteral("Missing value: %1").arg(QString::fromLatin1(name));
                return std::nullopt;
            }
            (name == "--db" ? options.connection : options.schema) = QString::fromLocal8Bit(argv[++i]);
        } else if (int* size = name == "--students" ? &options.students
                               : name == "--items"  ? &options.items
                               : name == "--divisions" ? &options.divisions
                                                       : nullptr) {
            bool ok = false;
            // With no argument left, ok stays false, so a missing value and one that is not a
            // number get the same message. Zero is refused as well, because in RunOptions it means
            // that no size was given.
            const int value = i + 1 < argc ? QByteArray(argv[i + 1]).toInt(&ok) : 0;
            // Divisions are lettered A to Z.
            const int most = name == "--divisions" ? 26 : 1000000;
            if (!ok || value < 1 || value > most) {
                *error = QStringLiteral("%1 needs a number from 1 to %2").arg(QString::fromLatin1(name)).arg(most);
                return std::nullopt;
            }
            *size = value;
            ++i;
        } else {
            kept.push_back(argv[i]);
        }
    }
    // Before the user's own options, so that a --benchmark_min_time given still holds.
    if (options.quick)
        kept.insert(kept.begin() + 1, kOneIteration);
    // An empty --db value counts as none given, so the environment is asked next and SQLite comes
    // last.
    if (options.connection.isEmpty())
        options.connection = qEnvironmentVariable("SCHOOL_TEST_DB");
    if (options.connection.isEmpty())
        options.connection = QStringLiteral("Driver=SQLite;Database=:memory:");
    // argv has room for the added option: --quick itself was taken out.
    argc = int(kept.size());
    // For example, --quick --items 9 after the program name leaves two entries: the name and the
    // added option.
    for (int i = 0; i < argc; ++i)
        argv[i] = kept[size_t(i)];
    // The list is never longer than the original argv, so the closing null that C programs expect
    // has its place.
    argv[argc] = nullptr;
    current() = options;
    return options;
}

const RunOptions& runOptions()
{
    return current();
}

} // namespace bench
