/*
 * Reads running totals of a table's activity from PostgreSQL's statistics view, or from SQLite's
 * own change counter. The three public functions differ in the counters they name; serverCount
 * adds these up in a single query.
 */
#include "support/table_activity.h"

#include "platform/db/database.h"

#include <QStringList>

namespace testsupport {

namespace {

// The sum of server counters of the table, after the connection's own counts reached the server.
qint64 serverCount(db::Database& connection, const QString& table, const QStringList& counters)
{
    QStringList checked;
    // Column names cannot be bound as parameters, so each is checked before it enters the SQL,
    // giving for instance "seq_tup_read + idx_tup_fetch".
    for (const QString& counter : counters)
        checked << db::checkedIdentifier(counter);
    // A session holds its counts back for a while; this makes it report them once the statement
    // ends, provided no transaction is open.
    connection.exec(QStringLiteral("SELECT pg_stat_force_next_flush()"));
    return connection
        .scalar(QStringLiteral("SELECT %1 FROM pg_stat_user_tables WHERE relid = to_regclass(?)")
                    .arg(checked.join(QStringLiteral(" + "))),
                {table.toLower()})
        .toLongLong();
}

} // namespace

qint64 rowsWalked(db::Database& connection, const QString& table)
{
    return serverCount(connection, table, {QStringLiteral("seq_tup_read")});
}

qint64 rowsRead(db::Database& connection, const QString& table)
{
    return serverCount(connection, table, {QStringLiteral("seq_tup_read"), QStringLiteral("idx_tup_fetch")});
}

qint64 rowsWritten(db::Database& connection, const QString& table)
{
    // The total runs from the connection's opening, so compare readings of the same connection
    // only.
    if (connection.driver() == db::Driver::SQLite)
        return connection.scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
    return serverCount(connection, table, {QStringLiteral("n_tup_ins"), QStringLiteral("n_tup_upd"), QStringLiteral("n_tup_del")});
}

} // namespace testsupport
