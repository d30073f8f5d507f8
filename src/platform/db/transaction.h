#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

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

// Runs `body` as one transaction and commits it; gives what the body gives.
// When no transaction is open yet and the work meets a lock another
// connection holds, a deadlock the server broke or a serialization conflict,
// it is rolled back and run again from its start after a short wait, a few
// times, before the failure reaches the caller: a passing lock is not the
// user's failure. Inside an open transaction the body runs once, in a
// savepoint, because only the whole outer work could be run again. The body
// therefore must leave nothing behind but its database writes (or set again
// what it sets, on each run), and shows the user nothing: a box belongs after
// the work, once it has committed or failed for good.
template <typename Body>
auto runInTransaction(Database& database, Body&& body, Transaction::Access access = Transaction::Access::ReadWrite)
    -> std::invoke_result_t<Body&>;

// Ends a runInTransaction body that refuses its work after writing part of
// it: the work is rolled back (only the body's savepoint inside an open
// transaction) and runInTransaction gives `value`, of the body's own type.
template <typename T>
[[noreturn]] void rollBackWith(T value);

// The rounds of runInTransaction, for a body that gives nothing.
void runTransactionRounds(Database& database, const std::function<void()>& body, Transaction::Access access);

// Tests only: run as an outermost transaction is about to commit; what it
// throws fails the commit as a lock another workstation holds would. None in
// the program. The check outlives its setting until it is set to null.
void setCommitCheck(const std::function<void(Database&)>* check);

// How many runs of a body runInTransaction has started again, in this program.
qint64 transactionRetries();

// Rounds of a body before its passing-lock failure reaches the caller.
constexpr int kTransactionAttempts = 5;

template <typename T>
struct RolledBackWith {
    T value;
};

template <typename T>
void rollBackWith(T value)
{
    throw RolledBackWith<T>{std::move(value)};
}

template <typename Body>
auto runInTransaction(Database& database, Body&& body, Transaction::Access access) -> std::invoke_result_t<Body&>
{
    using Result = std::invoke_result_t<Body&>;
    if constexpr (std::is_void_v<Result>) {
        runTransactionRounds(database, std::ref(body), access);
    } else {
        // Each round gives its own value; only the committed round's is kept.
        std::optional<Result> result;
        try {
            runTransactionRounds(database, [&] { result.emplace(body()); }, access);
        } catch (RolledBackWith<Result>& refused) {
            return std::move(refused.value);
        }
        return std::move(*result);
    }
}

} // namespace db
