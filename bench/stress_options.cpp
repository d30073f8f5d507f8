/*
 * Turns a command line into an Options value and, for the parent, builds the command line of a
 * worker. Both directions meet in parseOptions: what workerArguments writes is read back by the
 * same table of readers in the worker process, so option names and limits must agree on both
 * sides. The connection string is left out of those arguments and reaches the worker through the
 * environment fallback instead.
 */
#include "stress_options.h"

#include <QHash>
#include <functional>

namespace stress {

namespace {

// Refuses empty text, trailing letters and numbers too large for qint64, since toLongLong reports
// all of these as failures; *out is then left as it was. There is only a lower bound here, and
// upper limits belong to the caller.
bool readNumber(const QString& text, qint64 lowest, qint64* out)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < lowest)
        return false;
    *out = value;
    return true;
}

} // namespace

QString usage()
{
    return QStringLiteral(
        "school_stress [--workers N] [--ops N] [--kill N] [--time-limit SECONDS] [--db CONNECTION]\n"
        "              [--schema NAME] [--seed N]\n"
        "  --workers     processes acting as workstations at once (default 8)\n"
        "  --ops         operations of all of them together (default 10000)\n"
        "  --kill        workers killed at random moments, each replaced by a new one (default 0)\n"
        "  --time-limit  the run stops after this many seconds whatever is left (default 600)\n"
        "  --db          connection string as in database.ini (default: SCHOOL_TEST_DB, else a\n"
        "                temporary SQLite file); a PostgreSQL server must be on this computer\n"
        "  --schema      PostgreSQL schema of the run, dropped and made again (default school_stress)\n"
        "  --seed        seed of the random choices (default 1)\n");
}

std::optional<Options> parseOptions(const QStringList& arguments, QString* error)
{
    Options options;
    qint64 number = 0;
    // Builds one table entry. The inner lambda outlives this call, so it copies lowest and store,
    // while number may be held by reference because it lives as long as the table.
    const auto numeric = [&](qint64 lowest, const std::function<void(qint64)>& store) {
        return [&number, lowest, store](const QString& text) {
            if (!readNumber(text, lowest, &number))
                return false;
            store(number);
            return true;
        };
    };
    // Values above a cap are lowered without a message, while values below the minimum are
    // refused: --workers 200 gives 64, --workers 0 is an error. The minimum is taken in qint64
    // before narrowing, so a huge number cannot wrap around.
    const QHash<QString, std::function<bool(const QString&)>> readers{
        {QStringLiteral("--workers"), numeric(1, [&](qint64 v) { options.workers = int(qMin<qint64>(v, 64)); })},
        {QStringLiteral("--ops"), numeric(1, [&](qint64 v) { options.operations = int(qMin<qint64>(v, 10000000)); })},
        {QStringLiteral("--kill"), numeric(0, [&](qint64 v) { options.kills = int(qMin<qint64>(v, 1000)); })},
        {QStringLiteral("--time-limit"), numeric(1, [&](qint64 v) { options.timeLimitSeconds = int(qMin<qint64>(v, 86400)); })},
        {QStringLiteral("--seed"), numeric(0, [&](qint64 v) { options.seed = quint32(v); })},
        {QStringLiteral("--worker"), numeric(0, [&](qint64 v) { options.workerId = int(v); })},
        {QStringLiteral("--deadline"), numeric(0, [&](qint64 v) { options.deadlineMsecs = v; })},
        {QStringLiteral("--typed-numbers"), numeric(1, [&](qint64 v) { options.typedNumbers = int(v); })},
        {QStringLiteral("--renumberings"), numeric(1, [&](qint64 v) { options.renumberings = int(v); })},
        {QStringLiteral("--db"), [&](const QString& text) { options.connection = text; return true; }},
        {QStringLiteral("--schema"), [&](const QString& text) { options.schema = text; return true; }},
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& name = arguments.at(i);
        const auto reader = readers.constFind(name);
        if (reader == readers.constEnd() || i + 1 >= arguments.size()) {
            *error = QStringLiteral("Unknown option or missing value: %1").arg(name);
            return std::nullopt;
        }
        // This increment steps onto the value and the loop's own onto the next name. An option
        // given twice keeps its last value.
        if (!(*reader)(arguments.at(++i))) {
            *error = QStringLiteral("Bad value for %1: %2").arg(name, arguments.at(i));
            return std::nullopt;
        }
    }
    // Each fallback applies only while the text is still empty, so an empty --db counts as not
    // given.
    if (options.connection.isEmpty())
        options.connection = qEnvironmentVariable(kConnectionVariable);
    if (options.connection.isEmpty())
        options.connection = qEnvironmentVariable("SCHOOL_TEST_DB");
    if (options.connection.isEmpty())
        options.connection = QStringLiteral("Driver=SQLite;Database=:memory:");
    return options;
}

QStringList workerArguments(const Options& run, int workerId, int operations)
{
    // Each worker id shifts the seed: with seed 1, worker 3 gets 1 + 3 * 7919 = 23758. The sum is
    // unsigned and wraps instead of overflowing.
    return {QStringLiteral("--worker"),        QString::number(workerId),
            QStringLiteral("--ops"),           QString::number(operations),
            QStringLiteral("--seed"),          QString::number(run.seed + quint32(workerId) * 7919u),
            QStringLiteral("--schema"),        run.schema,
            QStringLiteral("--deadline"),      QString::number(run.deadlineMsecs),
            QStringLiteral("--typed-numbers"), QString::number(run.typedNumbers),
            QStringLiteral("--renumberings"),  QString::number(run.renumberings)};
}

} // namespace stress
