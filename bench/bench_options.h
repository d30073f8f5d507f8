#pragma once

#include <QString>
#include <optional>

namespace bench {

// How a run of the benchmark program is set up, from its own options; the
// rest of the command line is Google Benchmark's.
struct RunOptions {
    // The connection string of the database (as in database.ini). A SQLite
    // database that is not named, or ":memory:", is a new temporary file.
    QString connection;
    // The schema the generated school goes into on PostgreSQL; it is dropped
    // and made again.
    QString schema = QStringLiteral("school_bench");
    // One iteration of each benchmark on a small school: a check that the
    // whole suite runs, not a measurement.
    bool quick = false;
    // Sizes of the generated school in place of the large school's (0: as it is), so that
    // whole-school work can be timed at several sizes: students on the roll, items in the
    // stores and divisions of each class.
    int students = 0;
    int items = 0;
    int divisions = 0;
};

// Takes --db, --schema, --quick and the sizes out of argv (leaving the program name and
// every other argument in order) and adds what --quick means to Google
// Benchmark. An empty connection falls back to SCHOOL_TEST_DB. Gives the
// failure text on a bad option.
std::optional<RunOptions> takeRunOptions(int& argc, char** argv, QString* error);

// The run's options, once takeRunOptions has read them.
const RunOptions& runOptions();

QString runUsage();

} // namespace bench
