#pragma once

namespace db {

class Database;

// Begins a transaction (a savepoint when one is already open) and rolls it back
// on destruction unless commit() was called, so a failed save leaves nothing behind.
class Transaction {
public:
    // ReadOnly work begins without taking a write lock and may not write; inside
    // an open transaction it is a savepoint like any other.
    enum class Access { ReadWrite, ReadOnly };

    explicit Transaction(Database& database, Access access = Access::ReadWrite);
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
