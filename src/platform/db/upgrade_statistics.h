#pragma once

#include <QHash>
#include <QString>

namespace db {

class Database;

// The planner's statistics of what an upgrade changed, on PostgreSQL.
// Without them the server plans the upgraded school's statements blind
// until it samples the tables itself (an index on an expression, new in the
// upgrade, has none at all). Made when the upgrade begins, inside its
// transaction, it notes the shape of every table; gather() then samples
// every table whose rows the upgrade wrote, or whose columns or indexes
// changed, in the same transaction, so that the statistics commit or roll
// back with the upgrade. Nothing on SQLite (SqlDialect::tableShapesQuery).
class UpgradeStatistics {
public:
    explicit UpgradeStatistics(Database& database);
    UpgradeStatistics(const UpgradeStatistics&) = delete;
    UpgradeStatistics& operator=(const UpgradeStatistics&) = delete;

    void gather();

private:
    QHash<QString, QString> shapes() const;

    Database& m_database;
    QHash<QString, QString> m_before;
};

} // namespace db
