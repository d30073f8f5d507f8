/*
 * Sets pieces of database work against each other on threads with connections of their own, and
 * gives their failures as text, empty for success. The threads are kept in one list under a mutex,
 * marked busy while taken and given back afterwards. runAtOnce releases several pieces together,
 * while HeldTransaction keeps one piece's transaction open as the calling thread goes on;
 * saveWhileAnotherSaves and meet build on these. Work is passed by reference in places, so the
 * callers wait for its end before they return.
 */
#include "support/concurrent_work.h"

#include "platform/db/database.h"
#include "platform/db/thread_connection.h"
#include "platform/db/transaction.h"
#include "support/test_support.h"
#include "support/writes_outside_transactions.h"

#include <QCoreApplication>
#include <QtTest>
#include <chrono>
#include <condition_variable>
#include <future>
#include <latch>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testsupport {

namespace {

// A workstation of the test program: a thread with a connection of its own
// to the test database, kept from one piece of work to the next while the
// database stays the same one, as a workstation's stays open all day. A new
// server connection costs tens of milliseconds of the server's time; the
// races of a test program would otherwise open hundreds.
class Workstation {
public:
    using Task = std::function<void(db::Database* connection, const QString& failure)>;

    // The thread starts serving at once, so m_thread is declared last: the mutex, the condition
    // variable and the flags it reads are constructed before it.
    Workstation()
        : m_thread([this] { serve(); })
    {
    }
    ~Workstation()
    {
        {
            // Set under the mutex, so the thread cannot miss the change between testing its
            // condition and going to sleep. The join then waits for work still running.
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    Workstation(const Workstation&) = delete;
    Workstation& operator=(const Workstation&) = delete;

    // Runs `task` on the workstation's thread, given its connection ready
    // for work (or null, and why it could not be opened).
    void run(Task task)
    {
        {
            const std::lock_guard lock(m_mutex);
            // There is one slot, so a workstation must be taken before it is given work. It may
            // still be tidying up after its last task: the slot was emptied before that task ran,
            // and the new one waits there.
            m_task = std::move(task);
        }
        m_wake.notify_one();
    }

    // Guarded by the mutex of Workstations, not by m_mutex.
    bool busy = false;

private:
    void serve()
    {
        for (;;) {
            Task task;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || m_task; });
                // The task is tested rather than m_stopping, so a task handed over before the stop
                // is still run.
                if (!m_task)
                    break;
                // The exchange leaves the slot surely empty, which a plain move would not promise,
                // and the lock is released before the work starts.
                task = std::exchange(m_task, nullptr);
            }
            QString failure;
            db::Database* connection = ready(&failure);
            // Called even without a connection, since others may be waiting for this task to
            // report.
            task(connection, failure);
            // Work that left a transaction open leaves the connection unusable.
            if (m_connection && m_connection->transactionDepth() != 0)
                m_connection.reset();
        }
        // Closed on the thread that opened it.
        m_connection.reset();
    }

    // Gives a connection still owned by the workstation, or null with the reason in `failure`. The
    // kept one serves again only for the same database generation, on PostgreSQL, and if its
    // session can be reset.
    db::Database* ready(QString* failure)
    {
        // A connection to an SQLite file costs next to nothing: a new one each time.
        const int generation = databaseGeneration();
        if (m_connection && m_generation == generation && m_connection->driver() == db::Driver::PostgreSQL) {
            try {
                resetSession(*m_connection);
                return m_connection.get();
            } catch (const std::exception&) {
                // Lost since: opened again.
            }
        }
        m_connection.reset();
        try {
            m_connection = openSecondConnection();
            m_generation = generation;
            return m_connection.get();
        } catch (const std::exception& error) {
            *failure = QStringLiteral("cannot connect: ") + db::describe(error);
            return nullptr;
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    Task m_task;
    bool m_stopping = false;
    // The connection and its generation are touched on the workstation's own thread alone, so they
    // need no lock.
    std::unique_ptr<db::Database> m_connection;
    int m_generation = -1;
    std::thread m_thread;
};

struct Workstations {
    std::mutex mutex;
    // Held by pointer, so a workstation already taken stays where it is when the list grows.
    std::vector<std::unique_ptr<Workstation>> all;
};

Workstations& workstations()
{
    static Workstations kept;
    static const bool closedWithTheApplication = [] {
        // Their connections close while Qt's list of connections still exists.
        qAddPostRoutine([] {
            // Runs when the application object is destroyed, long after both statics are set, so
            // calling workstations() again is sound. Clearing the list joins the threads.
            const std::lock_guard lock(workstations().mutex);
            workstations().all.clear();
        });
        return true;
    }();
    Q_UNUSED(closedWithTheApplication);
    return kept;
}

std::vector<Workstation*> takeWorkstations(std::size_t count)
{
    Workstations& kept = workstations();
    // Finding and marking happen under one lock, so two callers cannot take the same workstation.
    // Asked for 3 with 1 idle, it takes that one and adds 2, which stay in the list for later
    // races.
    const std::lock_guard lock(kept.mutex);
    std::vector<Workstation*> taken;
    for (const auto& workstation : kept.all)
        if (taken.size() < count && !workstation->busy)
            taken.push_back(workstation.get());
    while (taken.size() < count)
        taken.push_back(kept.all.emplace_back(std::make_unique<Workstation>()).get());
    for (Workstation* workstation : taken)
        workstation->busy = true;
    return taken;
}

void giveBack(Workstation* workstation)
{
    const std::lock_guard lock(workstations().mutex);
    workstation->busy = false;
}

} // namespace

QStringList runAtOnce(const std::vector<std::function<void()>>& work)
{
    const auto count = std::ptrdiff_t(work.size());
    // Sized beforehand, with each thread writing its own place, so the list needs no lock.
    // Outcomes keep the order of `work`; empty work gives an empty list without waiting.
    QStringList outcomes(qsizetype(work.size()));
    // Making a connection ready takes long enough to spoil the race: everyone
    // waits until all are ready.
    std::latch ready(count);
    std::latch done(count);
    const std::vector<Workstation*> taken = takeWorkstations(work.size());
    for (std::size_t k = 0; k < work.size(); ++k) {
        taken[k]->run([&, k](db::Database* connection, const QString& failure) {
            outcomes[qsizetype(k)] = failure;
            // A workstation without a connection arrives too, or the others would wait here
            // forever.
            ready.arrive_and_wait();
            if (connection) {
                try {
                    const db::ThreadConnectionScope scope(*connection);
                    work[k]();
                } catch (const std::exception& error) {
                    outcomes[qsizetype(k)] = db::describe(error);
                }
            }
            done.count_down();
        });
    }
    // The tasks refer to this function's locals, so it must not return before the last has counted
    // down.
    done.wait();
    for (Workstation* workstation : taken)
        giveBack(workstation);
    reportWritesOutsideTransactionsOfOtherThreads();
    return outcomes;
}

QStringList runAtOnce(int count, const std::function<void(int)>& work)
{
    std::vector<std::function<void()>> copies;
    // Holding `work` by reference is enough, as runAtOnce returns after the copies have run. A
    // count of 3 calls it with 0, 1 and 2.
    for (int k = 0; k < count; ++k)
        copies.emplace_back([&work, k] { work(k); });
    return runAtOnce(copies);
}

HeldTransaction::HeldTransaction(std::function<void()> work, int holdMs)
{
    std::promise<void> begun;
    std::future<void> hasBegun = begun.get_future();
    auto ended = std::make_shared<std::promise<void>>();
    m_ended = ended->get_future();
    Workstation* workstation = takeWorkstations(1).front();
    m_giveBack = [workstation] { giveBack(workstation); };
    // The promises are held by shared pointers because a std::function must be copyable and a
    // promise is not. The task writes to this object, which must therefore outlive it.
    workstation->run([this, work = std::move(work), holdMs, begun = std::make_shared<std::promise<void>>(std::move(begun)),
                      ended](db::Database* connection, const QString& failure) {
        bool told = false;
        try {
            if (!connection)
                throw std::runtime_error(failure.toStdString());
            const db::ThreadConnectionScope scope(*connection);
            db::Transaction transaction(*connection);
            work();
            // Told after the work and before the commit, so the constructor returns while the
            // changes are made but not yet committed.
            begun->set_value();
            told = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            transaction.commit();
        } catch (const std::exception& error) {
            m_failure = db::describe(error);
            // A commit can fail after the start was told, and setting a promise twice throws; a
            // failure before that must still release the constructor.
            if (!told)
                begun->set_value();
        }
        // Set after m_failure is written, so finish() can read it without a lock once its wait is
        // over.
        ended->set_value();
    });
    hasBegun.wait();
}

HeldTransaction::~HeldTransaction()
{
    finish();
}

QString HeldTransaction::finish()
{
    // The future is emptied after the first wait, so a second call, such as the destructor's,
    // gives the same text without giving the workstation back twice.
    if (m_ended.valid()) {
        m_ended.wait();
        m_ended = {};
        std::exchange(m_giveBack, nullptr)();
        reportWritesOutsideTransactionsOfOtherThreads();
    }
    return m_failure;
}

QString saveWhileAnotherSaves(const std::function<void()>& first, const std::function<void()>& second, int holdMs)
{
    HeldTransaction held(first, holdMs);
    QString failure;
    try {
        // Runs on the calling thread while the first is held. If it waits for a lock of the first,
        // the commit after holdMs frees it.
        second();
    } catch (const std::exception& error) {
        failure = QStringLiteral("second save refused: ") + db::describe(error);
    }
    const QString firstFailure = held.finish();
    // When both fail, the second's failure is the one given.
    return failure.isEmpty() && !firstFailure.isEmpty() ? QStringLiteral("first save refused: ") + firstFailure : failure;
}

int raceRounds()
{
    const int asked = qEnvironmentVariableIntValue("SCHOOL_RACE_ROUNDS");
    // Unset, not a number, zero or negative: the default number of rounds is used.
    return asked > 0 ? asked : kFewRaceRounds;
}

int heldRounds(const std::function<bool(int)>& round)
{
    const int rounds = raceRounds();
    int held = 0;
    // A failed round does not stop the rest, so the count is out of the full number of rounds.
    for (int number = 0; number < rounds; ++number)
        held += round(number) ? 1 : 0;
    qInfo("%d/%d held", held, rounds);
    return held;
}

namespace {

// How long a held step stays open while the other runs: long enough for the
// other to reach the lock it would wait at.
constexpr int kMeetingHoldMs = 150;

QString failureOf(const std::function<void()>& work)
{
    try {
        work();
        return QString();
    } catch (const std::exception& error) {
        return db::describe(error);
    }
}

} // namespace

void addMeetings(const char* theirs, const char* mine)
{
    QTest::addColumn<int>("meeting");
    QTest::addRow("%s first", theirs) << int(Meeting::TheirsFirst);
    QTest::addRow("%s first", mine) << int(Meeting::MineFirst);
    QTest::addRow("%s held open", theirs) << int(Meeting::TheirsHeld);
    QTest::addRow("%s held open", mine) << int(Meeting::MineHeld);
    QTest::newRow("both at once") << int(Meeting::AtOnce);
}

QStringList meet(Meeting meeting, const std::function<void()>& theirs, const std::function<void()>& mine)
{
    switch (meeting) {
    case Meeting::TheirsFirst:
        // Braces evaluate from left to right, so theirs ends before mine starts.
        return {failureOf(theirs), failureOf(mine)};
    case Meeting::MineFirst: {
        // Run beforehand, because the result lists theirs first whoever began.
        const QString first = failureOf(mine);
        return {failureOf(theirs), first};
    }
    case Meeting::TheirsHeld: {
        HeldTransaction held(theirs, kMeetingHoldMs);
        const QString second = failureOf(mine);
        // finish() waits for the commit, so a failure of the held side at its very end is
        // included.
        return {held.finish(), second};
    }
    case Meeting::MineHeld: {
        HeldTransaction held(mine, kMeetingHoldMs);
        const QString second = failureOf(theirs);
        return {second, held.finish()};
    }
    case Meeting::AtOnce:
        break;
    }
    return runAtOnce({theirs, mine});
}

} // namespace testsupport
