#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace stress {

// How a stress run is set up. The parent takes these from its command line
// and hands a worker what it needs; a worker is the same program started
// with --worker.
struct Options {
    // The connection string of the shared database (as in database.ini). A
    // SQLite file that is not named, or ":memory:", is a new temporary file.
    QString connection;
    // The schema a PostgreSQL run works in; it is dropped and made again.
    QString schema = QStringLiteral("school_stress");
    int workers = 8;
    int operations = 10000;
    int kills = 0;
    int timeLimitSeconds = 600;
    quint32 seed = 1;

    // Set only in a worker process.
    int workerId = -1;
    // A worker's own share of the operations, and the moment it stops at the latest.
    qint64 deadlineMsecs = 0;
    // The sizes of the shared spaces of typed and changed admission numbers.
    int typedNumbers = 0;
    int renumberings = 0;

    bool isWorker() const { return workerId >= 0; }
};

// The environment variable that carries the connection string to the workers,
// so that a server password never shows on a command line.
inline constexpr char kConnectionVariable[] = "SCHOOL_STRESS_DB";

// Reads the command line (without the program name). An empty connection
// falls back to SCHOOL_STRESS_DB, then SCHOOL_TEST_DB. Gives the failure text
// on a bad option.
std::optional<Options> parseOptions(const QStringList& arguments, QString* error);

// The command line a worker is started with.
QStringList workerArguments(const Options& run, int workerId, int operations);

QString usage();

} // namespace stress
