#include "stress_attempt.h"

#include "stress_report.h"

#include "platform/db/db_error.h"
#include "platform/db/transaction.h"

namespace stress {

std::optional<QString> attempt(const QString& operation, const std::function<void()>& save)
{
    const qint64 retriesBefore = db::transactionRetries();
    std::optional<QString> failure;
    try {
        save();
    } catch (const std::exception& error) {
        // The database's own words name the key or the lock; the user's words may not.
        const QString details = db::details(error);
        failure = details.isEmpty() ? db::describe(error) : details;
    }
    // Each worker is a process of its own, so the program's count is this worker's.
    for (qint64 k = db::transactionRetries() - retriesBefore; k > 0; --k)
        tellRetry(operation, QStringLiteral("the program ran a save again after a passing lock"));
    return failure;
}

} // namespace stress
