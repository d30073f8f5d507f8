#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace db {

class Database;

// The planner's statistics of what an upgrade changed. Without them a
// server plans the upgraded school's statements blind until it samples the
// tables itself (an index on a key as read, new in the upgrade, has none at
// all), and SQLite never samples them. Made when the upgrade begins, inside
// its transaction, it notes the shape of every table and from then on the
// tables whose rows are written; gather() then samples every table whose
// rows were written, or whose definition, columns or indexes changed, in the
// same transaction, so that the statistics commit or roll back with the
// upgrade.
class UpgradeStatistics {
public:
    explicit UpgradeStatistics(Database& database);
    ~UpgradeStatistics();
    UpgradeStatistics(const UpgradeStatistics&) = delete;
    UpgradeStatistics& operator=(const UpgradeStatistics&) = delete;

    void gather();

private:
    QHash<QString, QString> shapes() const;

    Database& m_database;
    QHash<QString, QString> m_before;
    QSet<QString> m_written;
};

} // namespace db
