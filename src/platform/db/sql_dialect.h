#pragma once

#include "platform/db/connection_string.h"

#include <QString>

class QSqlDatabase;

namespace db {

class Database;

// Everything that differs between SQLite and PostgreSQL lives here.
class SqlDialect {
public:
    explicit SqlDialect(Driver driver) : m_driver(driver) {}

    Driver driver() const { return m_driver; }
    const char* qtDriverName() const;

    // Settings of a freshly opened connection (WAL and busy timeout on SQLite,
    // the month()/year()/day() functions there as well).
    void prepareConnection(QSqlDatabase& handle) const;

    // Makes month()/year()/day() of a date available in the current schema.
    void ensureDateFunctions(Database& database) const;

    // Migration files write portable SQL with a few placeholders: {BLOB}.
    QString translateDdl(const QString& sql) const;

    QString beginTransaction() const;
    // A statement that fails when the open transaction can no longer commit;
    // empty where a failed statement leaves the transaction usable.
    QString transactionAliveCheck() const;

private:
    Driver m_driver;
};

} // namespace db
