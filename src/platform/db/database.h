#pragma once

#include "platform/db/connection_string.h"
#include "platform/db/db_error.h"
#include "platform/db/sql_dialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

namespace db {

// One open database connection. Every statement takes its values as bound
// parameters; every failure is thrown as a DbError.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // A relative SQLite file name is taken from baseDir.
    void open(const ConnectionString& connection, const QString& baseDir = QString());
    void close();
    bool isOpen() const;

    Driver driver() const { return m_dialect.driver(); }
    const SqlDialect& dialect() const { return m_dialect; }
    QSqlDatabase handle() const;

    QSqlQuery exec(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Number of rows the statement changed.
    int execAffected(const QString& sql, const QVariantList& params = {});

    int transactionDepth() const { return m_transactionDepth; }

private:
    friend class Transaction;
    QString m_connectionName;
    SqlDialect m_dialect{Driver::SQLite};
    int m_transactionDepth = 0;
};

// Table and column names that reach SQL as text must look like names.
bool isIdentifier(const QString& name);
QString checkedIdentifier(const QString& name);

// The beginning of a typed text as a pattern for "LIKE ? ESCAPE '\'": the
// text is matched literally, its % and _ included.
QString literalPrefixPattern(const QString& text);

// A date column read back from either database.
QDate toDate(const QVariant& value);

} // namespace db
