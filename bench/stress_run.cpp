/*
 * Acts as the parent of the stress run: it prepares the database, starts the workers, kills some
 * at random and replaces them, then checks the database against the merged tally and prints the
 * figures. Run lives on the Qt event loop: worker output feeds the tally and may set off a kill, a
 * worker's end may launch a replacement, and the last end quits the loop. All of this happens on
 * one thread, so the shared tally and worker list need no locks. The result is 0 for a clean run,
 * 1 when faults were found and 2 when preparation or a check threw.
 */
#include "stress_run.h"

#include "stress_checks.h"
#include "stress_floor.h"
#include "stress_options.h"
#include "stress_report.h"
#include "stress_school.h"

#include "platform/db/database.h"
#include "shell/mod_main.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace stress {

namespace {

void print(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Entries stay in the list after their process has ended, and each sits on the heap, so the
// pointers held by the signal handlers remain valid while the vector grows.
struct Worker {
    int id = 0;
    int operations = 0;
    std::unique_ptr<QProcess> process;
    std::unique_ptr<WorkerStream> stream;
    bool killed = false;
};

class Run {
public:
    Run(Options options, QString connection)
        : m_options(std::move(options)), m_connection(std::move(connection)), m_random(m_options.seed)
    {
        // The kills fall at random points of the run's progress.
        for (int k = 0; k < m_options.kills; ++k)
            m_killPoints.push_back(qint64((0.1 + 0.8 * m_random.generateDouble()) * m_options.operations));
        // maybeKill looks only at the front, so the points must ascend. With 10000 operations they
        // lie from 1000 up to just below 9000.
        std::sort(m_killPoints.begin(), m_killPoints.end());
    }

    void start()
    {
        m_clock.start();
        // The remainder goes one each to the first workers: 10 operations for 4 workers are dealt
        // as 3, 3, 2, 2.
        const int share = m_options.operations / m_options.workers;
        for (int w = 0; w < m_options.workers; ++w)
            launch(share + (w < m_options.operations % m_options.workers ? 1 : 0));
        // The product fits an int because parseOptions caps the limit at 86400 seconds.
        QTimer::singleShot(m_options.timeLimitSeconds * 1000, [this] { stopAll(); });
    }

    const Tally& tally() const { return m_tally; }
    int kills() const { return m_kills; }
    int killsDuringOperations() const { return m_killsDuringOperations; }
    const QStringList& troubles() const { return m_troubles; }
    double seconds() const { return double(m_clock.elapsed()) / 1000.0; }

private:
    // Serves first workers and replacements alike. The id is the next index in the list, so a
    // replacement gets an id, and through workerArguments a seed, of its own.
    void launch(int operations)
    {
        auto worker = std::make_unique<Worker>();
        worker->id = int(m_workers.size());
        worker->operations = operations;
        worker->stream = std::make_unique<WorkerStream>(m_tally);
        worker->process = std::make_unique<QProcess>();
        // Setting a process environment replaces the inherited one entirely, so the parent's is
        // copied first and the connection added to it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kConnectionVariable), m_connection);
        worker->process->setProcessEnvironment(environment);
        // The handlers need a plain pointer because ownership moves into m_workers below.
        Worker* raw = worker.get();
        QObject::connect(raw->process.get(), &QProcess::readyReadStandardOutput, [this, raw] {
            raw->stream->feed(raw->process->readAllStandardOutput());
            maybeKill();
        });
        QObject::connect(raw->process.get(), &QProcess::finished, [this, raw](int code, QProcess::ExitStatus status) {
            finished(*raw, code, status);
        });
        raw->process->start(QCoreApplication::applicationFilePath(), workerArguments(m_options, raw->id, operations));
        ++m_running;
        m_workers.push_back(std::move(worker));
    }

    void finished(Worker& worker, int code, QProcess::ExitStatus status)
    {
        // Reads what is left in the pipe first, since both killed() and the count of finished
        // operations depend on the last lines.
        worker.stream->feed(worker.process->readAllStandardOutput());
        const QString errors = QString::fromUtf8(worker.process->readAllStandardError()).trimmed();
        if (worker.killed) {
            const bool duringOperation = worker.stream->killed();
            // stopAll marks its workers as killed too; m_timedOut keeps those out of the figure
            // for random kills.
            if (duringOperation && !m_timedOut)
                ++m_killsDuringOperations;
            // Another workstation takes over what the killed one had left to do.
            const int left = worker.operations - worker.stream->finishedOperations();
            // A worker given 1250 operations that reported 400 outcomes leaves 850. The
            // interrupted operation had no outcome, so it is among them.
            if (left > 0 && !m_timedOut)
                launch(left);
        } else if (status != QProcess::NormalExit || code != 0) {
            m_troubles << QStringLiteral("worker %1 ended with code %2: %3").arg(worker.id).arg(code).arg(errors);
        }
        // Must come after the launch above, which has already raised m_running; otherwise the loop
        // would quit while a replacement was still to run.
        if (--m_running == 0)
            QCoreApplication::quit();
    }

    void maybeKill()
    {
        if (m_killPoints.empty() || m_tally.operations < m_killPoints.front())
            return;
        // Each point is used up before its kill is scheduled, so it sets off one kill at most. If
        // progress passes several points at once, the next one waits for more output.
        m_killPoints.erase(m_killPoints.begin());
        // A moment later, so that the kill falls inside some save rather than between two.
        QTimer::singleShot(int(m_random.bounded(0, 15)), [this] {
            // The candidates are gathered when the timer fires, as workers may have ended during
            // the delay. If none is left the point goes unused, so a run can have fewer kills than
            // asked for.
            std::vector<Worker*> running;
            for (const auto& worker : m_workers)
                if (!worker->killed && worker->process->state() == QProcess::Running)
                    running.push_back(worker.get());
            if (running.empty() || m_timedOut)
                return;
            Worker* victim = running.at(size_t(m_random.bounded(int(running.size()))));
            // Set before the kill so that finished() takes the abnormal end for a planned one and
            // not for trouble.
            victim->killed = true;
            ++m_kills;
            victim->process->kill();
        });
    }

    void stopAll()
    {
        // From here on finished() launches no replacements, so the count of running workers can
        // fall to zero and end the event loop.
        m_timedOut = true;
        for (const auto& worker : m_workers) {
            // Also catches processes that are still starting, which maybeKill passes over.
            if (worker->process->state() != QProcess::NotRunning) {
                worker->killed = true;
                worker->process->kill();
            }
        }
    }

    // Must stay declared before m_random, whose seed is read from it during construction.
    Options m_options;
    QString m_connection;
    QRandomGenerator m_random;
    // Declared before m_workers so that it outlives the streams that refer to it.
    Tally m_tally;
    std::vector<std::unique_ptr<Worker>> m_workers;
    std::vector<qint64> m_killPoints;
    QElapsedTimer m_clock;
    QStringList m_troubles;
    int m_running = 0;
    int m_kills = 0;
    int m_killsDuringOperations = 0;
    bool m_timedOut = false;
};

QString figure(const char* name, qint64 value)
{
    // The negative width pads on the right, which lines the values up in a column.
    return QStringLiteral("%1 %2").arg(QLatin1String(name), -20).arg(value);
}

} // namespace

int runStress(const Options& given)
{
    Options options = given;
    // 10000 operations give 1250 typed numbers and 500 renumberings; short runs get at least 10 of
    // each. Workers receive the same sizes through workerArguments.
    options.typedNumbers = qMax(10, options.operations / 8);
    options.renumberings = qMax(10, options.operations / 20);
    // The directory is deleted when this goes out of scope, so it is held here until the checks
    // are over.
    QTemporaryDir folder;
    QString connection;
    try {
        connection = prepareSchool(options, folder);
    } catch (const std::exception& error) {
        print(QStringLiteral("school_stress: cannot prepare the database: ") + db::describe(error));
        return 2;
    }
    // Workers stop on their own a little before the parent stops them.
    const qint64 limit = qint64(options.timeLimitSeconds) * 1000;
    // A limit of 600 s puts the deadline 2000 ms early, one of 5 s only 500 ms. It is wall-clock
    // time because another process has to compare it with its own clock.
    options.deadlineMsecs = QDateTime::currentMSecsSinceEpoch() + limit - qMin<qint64>(2000, limit / 10);
    const bool postgres = modMain::gcnMain().driver() == db::Driver::PostgreSQL;
    print(QStringLiteral("school_stress: %1, %2 workers, %3 operations, %4 kills, time limit %5 s")
              .arg(postgres ? QStringLiteral("PostgreSQL schema ") + options.schema : QStringLiteral("SQLite file"))
              .arg(options.workers)
              .arg(options.operations)
              .arg(options.kills)
              .arg(options.timeLimitSeconds));

    // Run copies the options, so the sizes and the deadline must be set before this point.
    Run run(options, connection);
    // Started from inside the event loop, because a quit() called before exec() would have no
    // effect.
    QTimer::singleShot(0, [&run] { run.start(); });
    QCoreApplication::exec();
    // Taken before the checks, so that their time does not lower the operations per second.
    const double seconds = run.seconds();

    Findings findings;
    try {
        // exec() has returned because the last worker ended, so no worker is still saving while
        // the rows are checked.
        findings = checkSchool(modMain::gcnMain(), run.tally());
    } catch (const std::exception& error) {
        print(QStringLiteral("school_stress: the checks failed: ") + db::describe(error));
        return 2;
    }
    const Tally& tally = run.tally();
    print(figure("operations", tally.operations));
    print(figure("saves", tally.saves));
    print(figure("refusals", tally.refusals)
          + QStringLiteral("  (a number another student holds, too little stock, a term billed, a name or copy taken)"));
    print(figure("failed saves", tally.failures) + QStringLiteral("  (refused for a cause the user did not make)"));
    print(figure("nothing to do", tally.idle));
    print(figure("retries", tally.retries));
    print(figure("kills", run.kills())
          + QStringLiteral("  (%1 during an operation)").arg(run.killsDuringOperations()));
    print(figure("duplicates", findings.duplicates));
    print(figure("lost saves", findings.lostSaves));
    print(figure("broken rows", findings.brokenRows));
    print(QStringLiteral("%1 %2").arg(QStringLiteral("seconds"), -20).arg(seconds, 0, 'f', 1));
    print(QStringLiteral("%1 %2").arg(QStringLiteral("operations/second"), -20)
              .arg(seconds > 0 ? double(tally.operations) / seconds : 0.0, 0, 'f', 1));
    try {
        for (const QString& line : admissionFloorLines(modMain::gcnMain(), tally))
            print(line);
    } catch (const std::exception& error) {
        print(QStringLiteral("school_stress: the admissions' floor failed: ") + db::describe(error));
        return 2;
    }
    if (tally.operations < options.operations)
        print(QStringLiteral("The time limit ended the run after %1 of %2 operations.")
                  .arg(tally.operations)
                  .arg(options.operations));
    // The four positions follow the order in which WorkerStream::readLine counts: saved, refused,
    // idle, failed.
    for (auto entry = tally.byOperation.cbegin(); entry != tally.byOperation.cend(); ++entry)
        print(QStringLiteral("  %1 saved %2, refused %3, idle %4, failed %5")
                  .arg(entry.key(), -18)
                  .arg(entry.value().value(0))
                  .arg(entry.value().value(1))
                  .arg(entry.value().value(2))
                  .arg(entry.value().value(3)));
    for (const QString& line : findings.notes)
        print(QStringLiteral("found: ") + line);
    // The map is ordered by text, so its entries are copied and sorted by count to print the eight
    // most frequent.
    QVector<QPair<int, QString>> failures;
    for (auto entry = tally.failureTexts.cbegin(); entry != tally.failureTexts.cend(); ++entry)
        failures.append({entry.value(), entry.key()});
    std::sort(failures.begin(), failures.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (qsizetype i = 0; i < qMin<qsizetype>(failures.size(), 8); ++i)
        print(QStringLiteral("failed %1x  %2").arg(failures[i].first).arg(failures[i].second));
    for (const QString& line : run.troubles())
        print(QStringLiteral("worker trouble: ") + line);

    // A save refused for a cause the user did not make is a fault of the run too.
    const bool clean = findings.duplicates == 0 && findings.lostSaves == 0 && findings.brokenRows == 0
        && tally.failures == 0 && run.troubles().isEmpty();
    // Refusals, retries, idle operations, kills and an early stop by the time limit do not by
    // themselves make the run fail.
    return clean ? 0 : 1;
}

} // namespace stress
