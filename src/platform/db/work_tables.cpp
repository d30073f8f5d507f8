#include "platform/db/work_tables.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>

namespace db {

namespace {

// Sessions by connection name, which is unique for every Database object.
QHash<QString, qint64>& sessions()
{
    static QHash<QString, qint64> ids;
    return ids;
}

qint64 newSessionId()
{
    qint64 id = 0;
    while (id == 0)
        id = qint64(QRandomGenerator::system()->generate64() >> 1);
    return id;
}

qint64 now()
{
    return QDateTime::currentSecsSinceEpoch();
}

// The session's row, renewed or written again (the database may have been
// set up afresh since the session began).
void markSeen(Database& database, qint64 id)
{
    if (database.execAffected(QStringLiteral("UPDATE WorkSessions SET nLastSeen = ? WHERE nSessionId = ?"), {now(), id})
        == 0)
        database.exec(QStringLiteral("INSERT INTO WorkSessions (nSessionId, nLastSeen) VALUES (?, ?)"), {id, now()});
}

} // namespace

qint64 sessionId(Database& database)
{
    const QString connection = database.handle().connectionName();
    if (!sessions().contains(connection))
        sessions().insert(connection, newSessionId());
    return sessions().value(connection);
}

void beginSession(Database& database)
{
    const qint64 id = newSessionId();
    Transaction transaction(database);
    database.exec(QStringLiteral("DELETE FROM WorkSessions WHERE nLastSeen < ?"), {now() - kSessionLifetimeSeconds});
    for (const QString& table : workTables(database))
        database.exec(QStringLiteral("DELETE FROM %1 WHERE nSessionId NOT IN (SELECT nSessionId FROM WorkSessions)")
                          .arg(table));
    markSeen(database, id);
    transaction.commit();
    sessions().insert(database.handle().connectionName(), id);
}

void endSession(Database& database)
{
    const QString connection = database.handle().connectionName();
    const auto found = sessions().constFind(connection);
    if (found == sessions().cend())
        return;
    const qint64 id = found.value();
    Transaction transaction(database);
    for (const QString& table : workTables(database))
        database.exec(QStringLiteral("DELETE FROM %1 WHERE nSessionId = ?").arg(table), {id});
    database.exec(QStringLiteral("DELETE FROM WorkSessions WHERE nSessionId = ?"), {id});
    transaction.commit();
    sessions().remove(connection);
}

QStringList workTables(Database& database)
{
    QStringList tables;
    QSqlQuery query = database.exec(QStringLiteral("SELECT sTableName FROM WorkTables ORDER BY sTableName"));
    while (query.next())
        tables << checkedIdentifier(query.value(0).toString().trimmed());
    return tables;
}

void fillWorkTable(Database& database, const QString& table, const std::function<void(qint64 sessionId)>& fill)
{
    const QString name = checkedIdentifier(table.trimmed());
    if (!database.scalar(QStringLiteral("SELECT 1 FROM WorkTables WHERE upper(sTableName) = upper(?)"), {name}).isValid())
        throw DbError::other(QStringLiteral("The table %1 is not a registered work table.").arg(name));
    const qint64 id = sessionId(database);
    Transaction transaction(database);
    markSeen(database, id);
    database.exec(QStringLiteral("DELETE FROM %1 WHERE nSessionId = ?").arg(name), {id});
    fill(id);
    transaction.commit();
}

} // namespace db
