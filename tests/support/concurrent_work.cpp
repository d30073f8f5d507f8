#include "support/concurrent_work.h"

#include "platform/db/database.h"
#include "platform/db/thread_connection.h"
#include "support/test_support.h"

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

} // namespace testsupport
