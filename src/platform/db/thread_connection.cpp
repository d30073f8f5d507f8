/*
 * Keeps a borrowed connection pointer for each thread, null at first, which scopes replace and put
 * back.
 */
#include "platform/db/thread_connection.h"

namespace db {

namespace {
thread_local Database* t_connection = nullptr;
}

Database* threadConnection()
{
    return t_connection;
}

ThreadConnectionScope::ThreadConnectionScope(Database& connection)
    : m_previous(t_connection)
{
    t_connection = &connection;
}

ThreadConnectionScope::~ThreadConnectionScope()
{
    // Nested scopes must therefore end innermost first.
    t_connection = m_previous;
}

} // namespace db
