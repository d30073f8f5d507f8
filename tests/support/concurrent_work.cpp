#include "support/concurrent_work.h"

#include "platform/db/database.h"
#include "platform/db/thread_connection.h"
#include "platform/db/transaction.h"
#include "support/test_support.h"

#include <chrono>
#include <future>
#include <latch>
#include <thread>

namespace testsupport {

QStringList runAtOnce(const std::vector<std::function<void()>>& work)
{
    const auto count = std::ptrdiff_t(work.size());
    QStringList outcomes(qsizetype(work.size()));
    // Opening a connection takes long enough to spoil the race: everyone waits
    // until all are open.
    std::latch ready(count);
    std::vector<std::thread> threads;
    threads.reserve(work.size());
    for (std::size_t k = 0; k < work.size(); ++k) {
        threads.emplace_back([&, k] {
            std::unique_ptr<db::Database> connection;
            try {
                connection = openSecondConnection();
            } catch (const std::exception& error) {
                outcomes[qsizetype(k)] = QStringLiteral("cannot connect: ") + db::describe(error);
            }
            ready.arrive_and_wait();
            if (!connection)
                return;
            try {
                const db::ThreadConnectionScope scope(*connection);
                work[k]();
            } catch (const std::exception& error) {
                outcomes[qsizetype(k)] = db::describe(error);
            }
            // The connection is closed on the thread that opened it.
            connection.reset();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    return outcomes;
}

QStringList runAtOnce(int count, const std::function<void(int)>& work)
{
    std::vector<std::function<void()>> copies;
    for (int k = 0; k < count; ++k)
        copies.emplace_back([&work, k] { work(k); });
    return runAtOnce(copies);
}

HeldTransaction::HeldTransaction(std::function<void()> work, int holdMs)
{
    std::promise<void> begun;
    std::future<void> hasBegun = begun.get_future();
    m_thread = std::thread([this, work = std::move(work), holdMs, begun = std::move(begun)]() mutable {
        bool told = false;
        try {
            std::unique_ptr<db::Database> connection = openSecondConnection();
            {
                const db::ThreadConnectionScope scope(*connection);
                db::Transaction transaction(*connection);
                work();
                begun.set_value();
                told = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
                transaction.commit();
            }
            connection.reset();
        } catch (const std::exception& error) {
            m_failure = db::describe(error);
            if (!told)
                begun.set_value();
        }
    });
    hasBegun.wait();
}

HeldTransaction::~HeldTransaction()
{
    finish();
}

QString HeldTransaction::finish()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_failure;
}

QString saveWhileAnotherSaves(const std::function<void()>& first, const std::function<void()>& second, int holdMs)
{
    HeldTransaction held(first, holdMs);
    QString failure;
    try {
        second();
    } catch (const std::exception& error) {
        failure = QStringLiteral("second save refused: ") + db::describe(error);
    }
    const QString firstFailure = held.finish();
    return failure.isEmpty() && !firstFailure.isEmpty() ? QStringLiteral("first save refused: ") + firstFailure : failure;
}

} // namespace testsupport
