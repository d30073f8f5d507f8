#pragma once

namespace db {

class Database;

// Begins a transaction (a savepoint when one is already open) and rolls it back
// on destruction unless commit() was called, so a failed save leaves nothing behind.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& m_database;
    int m_level;
    bool m_done = false;
};

} // namespace db
