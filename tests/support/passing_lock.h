#pragma once

#include <functional>

namespace db {
class Database;
}

namespace testsupport {

// The next outermost transaction that this thread's connection
// (modMain::gcnMain()) commits meets a lock another workstation holds, once:
// its work has all run, and its commit fails as a busy SQLite database or a
// deadlock on PostgreSQL fails it. Later commits go through. Other threads'
// connections are left alone.
class PassingLockOnce {
public:
    PassingLockOnce();
    ~PassingLockOnce();
    PassingLockOnce(const PassingLockOnce&) = delete;
    PassingLockOnce& operator=(const PassingLockOnce&) = delete;

    // Whether a commit has met the lock.
    bool met() const { return m_met; }

private:
    db::Database* m_database;
    bool m_met = false;
    std::function<void(db::Database&)> m_check;
};

// While it lives, this thread's connection (modMain::gcnMain()) gives up
// waiting for a lock another connection holds after 100 ms, in place of the
// program's seconds, so that a test's lock held a little longer meets the
// program's retries at once.
class ShortLockWait {
public:
    ShortLockWait();
    ~ShortLockWait();
    ShortLockWait(const ShortLockWait&) = delete;
    ShortLockWait& operator=(const ShortLockWait&) = delete;

private:
    db::Database* m_database;
    int m_sqliteWait = 0;
};

// Runs `save` while a PassingLockOnce is set: true when its commit met the
// lock and the program ran the save once more, as it does after a passing lock.
bool savedAgainAfterAPassingLock(const std::function<void()>& save);

} // namespace testsupport
