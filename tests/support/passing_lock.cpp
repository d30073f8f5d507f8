/*
 * Lets tests watch how the program handles database locks without staging a long wait. One class
 * hooks the commit check and throws a lock error at the first commit on the shared connection;
 * another shortens that connection's lock wait and restores it on destruction. The closing
 * function runs a save under the first and reads the retry counter on either side of it.
 */
#include "support/passing_lock.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"

#include <QSqlError>

namespace testsupport {

PassingLockOnce::PassingLockOnce() : m_database(&modMain::gcnMain())
{
    m_check = [this](db::Database& database) {
        if (m_met || &database != m_database)
            return;
        // Set before the throw, so that the repeated transaction's commit returns early above and
        // goes through.
        m_met = true;
        const bool postgres = database.driver() == db::Driver::PostgreSQL;
        throw db::DbError::fromSql(QSqlError(QString(), postgres ? QStringLiteral("deadlock detected") : QStringLiteral("database is locked"),
                                             QSqlError::StatementError, postgres ? QStringLiteral("40P01") : QStringLiteral("5")));
    };
    db::setCommitCheck(&m_check);
}

PassingLockOnce::~PassingLockOnce()
{
    db::setCommitCheck(nullptr);
}

ShortLockWait::ShortLockWait() : m_database(&modMain::gcnMain())
{
    if (m_database->driver() == db::Driver::PostgreSQL) {
        m_database->exec(QStringLiteral("SET lock_timeout = '100ms'"));
        return;
    }
    // Read before it is overwritten, for the destructor to put back.
    m_sqliteWait = m_database->scalar(QStringLiteral("PRAGMA busy_timeout")).toInt();
    m_database->exec(QStringLiteral("PRAGMA busy_timeout = 100"));
}

ShortLockWait::~ShortLockWait()
{
    if (m_database->driver() == db::Driver::PostgreSQL)
        m_database->exec(QStringLiteral("RESET lock_timeout"));
    else
        m_database->exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(m_sqliteWait));
}

bool savedAgainAfterAPassingLock(const std::function<void()>& save)
{
    const qint64 retriesBefore = db::transactionRetries();
    PassingLockOnce lock;
    save();
    return lock.met() && db::transactionRetries() - retriesBefore == 1;
}

} // namespace testsupport
