#include "platform/db/work_tables.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>

#include <algorithm>

#include <optional>

namespace db {

namespace {

qint64 newSessionId();

// Sessions by connection name, which is unique for every Database object.
// Connections of several threads (a long work beside the windows) reach it at
// once, so it is read and written under its own lock.
class SessionRegistry {
public:
    qint64 idOf(const QString& connection)
    {
        QMutexLocker locked(&m_mutex);
        auto found = m_ids.constFind(connection);
        if (found == m_ids.cend())
            found = m_ids.insert(connection, newSessionId());
        return found.value();
    }
    std::optional<qint64> find(const QString& connection)
    {
        QMutexLocker locked(&m_mutex);
        const auto found = m_ids.constFind(connection);
        return found == m_ids.cend() ? std::nullopt : std::optional<qint64>(found.value());
    }
    void set(const QString& connection, qint64 id)
    {
        QMutexLocker locked(&m_mutex);
        m_ids.insert(connection, id);
    }
    void remove(const QString& connection)
    {
        QMutexLocker locked(&m_mutex);
        m_ids.remove(connection);
    }

private:
    QMutex m_mutex;
    QHash<QString, qint64> m_ids;
};

SessionRegistry& sessions()
{
    static SessionRegistry registry;
    return registry;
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
    return sessions().idOf(database.handle().connectionName());
}

void beginSession(Database& database)
{
    const qint64 id = newSessionId();
    runInTransaction(database, [&] {
        database.exec(QStringLiteral("DELETE FROM WorkSessions WHERE nLastSeen < ?"), {now() - kSessionLifetimeSeconds});
        for (const QString& table : workTables(database))
            database.exec(QStringLiteral("DELETE FROM %1 WHERE nSessionId NOT IN (SELECT nSessionId FROM WorkSessions)")
                              .arg(table));
        markSeen(database, id);
    });
    sessions().set(database.handle().connectionName(), id);
}

void endSession(Database& database)
{
    const QString connection = database.handle().connectionName();
    const std::optional<qint64> found = sessions().find(connection);
    if (!found)
        return;
    const qint64 id = *found;
    runInTransaction(database, [&] {
        for (const QString& table : workTables(database))
            database.exec(QStringLiteral("DELETE FROM %1 WHERE nSessionId = ?").arg(table), {id});
        database.exec(QStringLiteral("DELETE FROM WorkSessions WHERE nSessionId = ?"), {id});
    });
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
    fillWorkTables(database, {table}, fill);
}

void fillWorkTables(Database& database, const QStringList& tables, const std::function<void(qint64 sessionId)>& fill)
{
    QStringList names;
    QStringList marks;
    for (const QString& table : tables) {
        const QString name = checkedIdentifier(table.trimmed());
        if (names.contains(name, Qt::CaseInsensitive))
            continue;
        names << name;
        marks << QStringLiteral("upper(?)");
    }
    const QueryRows registered = database.readAll(
        QStringLiteral("SELECT upper(sTableName) FROM WorkTables WHERE upper(sTableName) IN (%1)")
            .arg(marks.join(QStringLiteral(", "))),
        QVariantList(names.cbegin(), names.cend()));
    for (const QString& name : std::as_const(names)) {
        const bool found = std::any_of(registered.rows.cbegin(), registered.rows.cend(), [&](const QVariantList& row) {
            return row.constFirst().toString() == name.toUpper();
        });
        if (!found)
            throw DbError::other(QStringLiteral("The table %1 is not a registered work table.").arg(name));
    }
    const qint64 id = sessionId(database);
    runInTransaction(database, [&] {
        markSeen(database, id);
        for (const QString& name : std::as_const(names))
            database.exec(QStringLiteral("DELETE FROM %1 WHERE nSessionId = ?").arg(name), {id});
        fill(id);
    }, Transaction::Access::WorkRows);
}

} // namespace db
