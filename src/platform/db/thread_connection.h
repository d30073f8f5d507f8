#pragma once

namespace db {

class Database;

// The connection record classes use on the calling thread in place of the
// program's one connection, or null when none is set. A worker thread that
// opened a connection of its own sets it, so record classes, which reach the
// connection through modMain::gcnMain(), run there unchanged. Windows stay on
// the main thread, which never sets one.
Database* threadConnection();

// Sets the calling thread's connection for the scope's lifetime.
class ThreadConnectionScope {
public:
    explicit ThreadConnectionScope(Database& connection);
    ~ThreadConnectionScope();
    ThreadConnectionScope(const ThreadConnectionScope&) = delete;
    ThreadConnectionScope& operator=(const ThreadConnectionScope&) = delete;

private:
    Database* m_previous;
};

} // namespace db
