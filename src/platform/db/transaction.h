#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace db {

class Database;

// Begins a transaction (a savepoint when one is already open) and rolls it back
// on destruction unless commit() was called, so a failed save leaves nothing behind.
class Transaction {
public:
    // ReadOnly work begins without taking a write lock and may not write.
    // WorkRows work writes only rows that are written afresh whenever they are
    // needed (report work tables): on SQLite its commit does not wait for the
    // disk, since the write-ahead log keeps the file whole and the next commit
    // that waits takes these rows with it. Inside an open transaction either is
    // a savepoint like any other.
    enum class Access { ReadWrite, ReadOnly, WorkRows };

    explicit Transaction(Database& database, Access access = Access::ReadWrite);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    void ended();

    Database& m_database;
    int m_level;
    bool m_done = false;
    // The connection's SQLite safety level to go back to once a WorkRows transaction ends.
    QString m_syncLevel;
};

// Runs `body` as one transaction and commits it. When no transaction is open
// yet and the work meets a lock another connection holds, a deadlock the
// server broke or a serialization conflict, it is rolled back and run again
// from its start after a short wait, a few times, before the failure reaches
// the caller: a passing lock is not the user's failure. Inside an open
// transaction the body runs once, in a savepoint, because only the whole
// outer work could be run again. The body therefore must leave nothing behind
// but its database writes (or set again what it sets, on each run).
void runInTransaction(Database& database, const std::function<void()>& body,
                      Transaction::Access access = Transaction::Access::ReadWrite);

// How many runs of a body runInTransaction has started again, in this program.
qint64 transactionRetries();

// Rounds of a body before its passing-lock failure reaches the caller.
constexpr int kTransactionAttempts = 5;

} // namespace db
