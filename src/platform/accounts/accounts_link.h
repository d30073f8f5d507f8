#pragma once

#include <memory>

namespace db {
class Database;
}

namespace accounts {

// The accounts' connection object. Ledgers and postings are kept in tables of
// their own in the school database, so the connection is the school's one.
class AccountsConnection {
public:
    explicit AccountsConnection(db::Database& database) : m_database(database) {}

    bool OpenConnection();
    void CloseConnection();
    bool isOpen() const { return m_open; }
    db::Database& database() const { return m_database; }

private:
    db::Database& m_database;
    bool m_open = false;
};

// The link through which the school's windows reach the accounts.
class AccountsLink {
public:
    void SetConnection(std::shared_ptr<AccountsConnection> connection);
    // Writes the accounting location code of this school into locationCode;
    // the two further arguments are kept by callers for the accounts' own use.
    // Returns false when no connection is set or no location is recorded.
    bool GetLocation(int& locationCode, int reserved1 = 0, int reserved2 = 0);

private:
    std::shared_ptr<AccountsConnection> m_connection;
};

} // namespace accounts
