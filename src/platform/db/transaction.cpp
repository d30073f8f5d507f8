#include "platform/db/transaction.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"

#include <QRandomGenerator>
#include <QThread>

#include <atomic>
#include <utility>

namespace db {

Transaction::Transaction(Database& database, Access access)
    : m_database(database), m_level(database.m_transactionDepth)
{
    if (m_level == 0) {
        if (access == Access::WorkRows && m_database.driver() == Driver::SQLite) {
            // SQLite takes a new safety level only outside a transaction.
            m_syncLevel = m_database.scalar(QStringLiteral("PRAGMA synchronous")).toString();
            m_database.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
        }
        try {
            m_database.exec(access == Access::ReadOnly ? m_database.dialect().beginReadTransaction()
                                                       : m_database.dialect().beginTransaction());
        } catch (...) {
            ended();
            throw;
        }
    } else
        m_database.exec(QStringLiteral("SAVEPOINT sp_%1").arg(m_level));
    ++m_database.m_transactionDepth;
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    --m_database.m_transactionDepth;
    m_database.dropAnnouncementsAbove(m_level);
    try {
        if (m_level == 0) {
            m_database.exec(QStringLiteral("ROLLBACK"));
        } else {
            m_database.exec(QStringLiteral("ROLLBACK TO SAVEPOINT sp_%1").arg(m_level));
            m_database.exec(QStringLiteral("RELEASE SAVEPOINT sp_%1").arg(m_level));
        }
    } catch (const DbError&) {
        // The connection is gone; the server has dropped the transaction with it.
    }
    m_database.transactionEnded();
    ended();
}

void Transaction::ended()
{
    if (m_syncLevel.isEmpty() || !m_database.isOpen())
        return;
    const QString level = std::exchange(m_syncLevel, QString());
    try {
        m_database.exec(QStringLiteral("PRAGMA synchronous = %1").arg(level.toInt()));
    } catch (const DbError&) {
        // The connection is gone, and its safety level with it.
    }
}

namespace {

std::atomic<const std::function<void(Database&)>*> commitCheck{nullptr};

} // namespace

void setCommitCheck(const std::function<void(Database&)>* check)
{
    commitCheck.store(check);
}

void Transaction::commit()
{
    if (m_done)
        return;
    if (const auto* check = commitCheck.load(); check && m_level == 0)
        (*check)(m_database);
    // Only COMMIT can end a failed transaction quietly; releasing a savepoint
    // of one is refused like any other statement.
    if (m_level == 0 && m_database.dialect().transactionAborted(m_database.handle()))
        throw DbError::other(QStringLiteral("The work cannot be saved: one of its statements failed, so nothing of it "
                                            "was stored."));
    // Last, after every other lock the work took: the list of rows naming
    // deleted entries counts again the groups of the tables it wrote.
    if (m_level == 0)
        relistGroupsOfTablesWritten(m_database);
    if (m_level == 0)
        m_database.exec(QStringLiteral("COMMIT"));
    else
        m_database.exec(QStringLiteral("RELEASE SAVEPOINT sp_%1").arg(m_level));
    m_done = true;
    --m_database.m_transactionDepth;
    m_database.transactionEnded();
    ended();
}

namespace {

std::atomic<qint64> retriedTransactions{0};

// Waits that grow from about 25 ms, with a random part so that two
// workstations that met do not meet again at the same moment.
void waitBeforeRound(int round)
{
    const unsigned base = 25u << (round - 1);
    QThread::msleep(base + QRandomGenerator::global()->bounded(base));
}

} // namespace

void runTransactionRounds(Database& database, const std::function<void()>& body, Transaction::Access access)
{
    if (database.transactionDepth() > 0) {
        Transaction transaction(database, access);
        body();
        transaction.commit();
        return;
    }
    for (int round = 1;; ++round) {
        try {
            Transaction transaction(database, access);
            body();
            transaction.commit();
            return;
        } catch (DbError& error) {
            if (!error.isPassingLock() || round >= kTransactionAttempts) {
                // Rolled back by now: why a code the work named is missing can be read.
                tellWhyCodeIsMissing(database, error);
                throw;
            }
        }
        ++retriedTransactions;
        waitBeforeRound(round);
    }
}

qint64 transactionRetries()
{
    return retriedTransactions.load();
}

} // namespace db
