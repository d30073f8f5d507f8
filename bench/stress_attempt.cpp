#include "stress_attempt.h"

#include "stress_report.h"

#include "platform/db/db_error.h"

#include <QRandomGenerator>
#include <QThread>

namespace stress {

namespace {

// A lock another workstation holds, or a deadlock the server broke: the same
// save, run again, goes through.
bool passing(const QString& failure)
{
    const QString text = failure.toLower();
    return text.contains(QLatin1String("database is locked")) || text.contains(QLatin1String("deadlock detected"))
        || text.contains(QLatin1String("could not serialize"));
}

} // namespace

std::optional<QString> attempt(QRandomGenerator& random, const QString& operation, const std::function<void()>& save)
{
    for (int round = 1;; ++round) {
        try {
            save();
            return std::nullopt;
        } catch (const std::exception& error) {
            // The database's own words name the key or the lock; the user's words may not.
            const QString details = db::details(error);
            const QString text = details.isEmpty() ? db::describe(error) : details;
            if (!passing(text) || round >= 10)
                return text;
            tellRetry(operation, text);
            QThread::msleep(random.bounded(5u, 30u) * unsigned(round));
        }
    }
}

} // namespace stress
