#include "platform/db/work_tables.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>

#include <optional>

namespace db {

namespace {

qint64 newSessionId();

// A connection's session: its id, when its WorkSessions row was last
// written (0: not yet), and the work tables found registered.
struct WorkSession {
    qint64 id = 0;
    qint64 seenWritten = 0;
    QSet<QString> registered;
};

// Sessions by connection name, which is unique for every Database object.
// Connections of several threads (a long work beside the windows) reach it at
// once, so it is read and written under its own lock.
class SessionRegistry {
public:
    qint64 idOf(const QString& connection)
    {
        QMutexLocker locked(&m_mutex);
        auto found = m_sessions.find(connection);
        if (found == m_sessions.end())
            found = m_sessions.insert(connection, WorkSession{newSessionId(), 0, {}});
        return found->id;
    }
    std::optional<qint64> find(const QString& connection)
    {
        QMutexLocker locked(&m_mutex);
        const auto found = m_sessions.constFind(connection);
        return found == m_sessions.cend() ? std::nullopt : std::optional<qint64>(found->id);
    }
    // A new session, its row written at `seen`.
    void set(const QString& connection, qint64 id, qint64 seen)
    {
        QMutexLocker locked(&m_mutex);
        m_sessions.insert(connection, WorkSession{id, seen, {}});
    }
    void remove(const QString& connection)
    {
        QMutexLocker locked(&m_mutex);
        m_sessions.remove(connection);
    }
    // Whether the session `id` of the connection wrote its row before `since`
    // (or never).
    bool seenBefore(const QString& connection, qint64 id, qint64 since)
    {
        QMutexLocker locked(&m_mutex);
        const auto found = m_sessions.constFind(connection);
        return found == m_sessions.cend() || found->id != id || found->seenWritten < since;
    }
    void seenAt(const QString& connection, qint64 id, qint64 seen)
    {
        QMutexLocker locked(&m_mutex);
        const auto found = m_sessions.find(connection);
        if (found != m_sessions.end() && found->id == id)
            found->seenWritten = seen;
    }
    // The upper-case names among `tables` not yet found registered for the connection.
    QStringList unchecked(const QString& connection, const QStringList& tables)
    {
        QMutexLocker locked(&m_mutex);
        const auto found = m_sessions.constFind(connection);
        QStringList names;
        for (const QString& table : tables)
            if (found == m_sessions.cend() || !found->registered.contains(table.toUpper()))
                names << table.toUpper();
        return names;
    }
    void registered(const QString& connection, const QStringList& tables)
    {
        QMutexLocker locked(&m_mutex);
        const auto found = m_sessions.find(connection);
        if (found != m_sessions.end())
            for (const QString& table : tables)
                found->registered.insert(table.toUpper());
    }

private:
    QMutex m_mutex;
    QHash<QString, WorkSession> m_sessions;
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
void markSeen(Database& database, qint64 id, qint64 seen)
{
    if (database.execAffected(QStringLiteral("UPDATE WorkSessions SET nLastSeen = ? WHERE nSessionId = ?"), {seen, id})
        == 0)
        database.exec(QStringLiteral("INSERT INTO WorkSessions (nSessionId, nLastSeen) VALUES (?, ?)"), {id, seen});
}

} // namespace

qint64 sessionId(Database& database)
{
    return sessions().idOf(database.handle().connectionName());
}

void beginSession(Database& database)
{
    const qint64 id = newSessionId();
    const qint64 seen = now();
    runInTransaction(database, [&] {
        database.exec(QStringLiteral("DELETE FROM WorkSessions WHERE nLastSeen < ?"), {now() - kSessionLifetimeSeconds});
        for (const QString& table : workTables(database))
            database.exec(QStringLiteral("DELETE FROM %1 WHERE nSessionId NOT IN (SELECT nSessionId FROM WorkSessions)")
                              .arg(table));
        markSeen(database, id, seen);
    });
    sessions().set(database.handle().connectionName(), id, seen);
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

namespace {

// Checks that the tables are work tables, renews the session and runs `fill`
// in one transaction, after deleting the session's rows when `replaced`.
void fillSessionRows(Database& database, const QStringList& tables, bool replaced,
                     const std::function<void(qint64 sessionId)>& fill)
{
    QStringList names;
    for (const QString& table : tables) {
        const QString name = checkedIdentifier(table.trimmed());
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    const QString connection = database.handle().connectionName();
    const qint64 id = sessionId(database);
    // A table found registered once stays so: the connection asks for each only once.
    if (const QStringList unchecked = sessions().unchecked(connection, names); !unchecked.isEmpty()) {
        const QueryRows registered =
            database.readAll(QStringLiteral("SELECT upper(sTableName) FROM WorkTables WHERE upper(sTableName) IN (%1)")
                                 .arg(placeholders(unchecked.size())),
                             QVariantList(unchecked.cbegin(), unchecked.cend()));
        for (const QString& name : std::as_const(names)) {
            const QString upper = name.toUpper();
            const bool found = !unchecked.contains(upper)
                               || std::any_of(registered.rows.cbegin(), registered.rows.cend(),
                                              [&](const QVariantList& row) { return row.constFirst().toString() == upper; });
            if (!found)
                throw DbError::other(QStringLiteral("The table %1 is not a registered work table.").arg(name));
        }
        sessions().registered(connection, unchecked);
    }
    // The session's row is written now and then, well within its lifetime, not at every fill.
    const qint64 seen = now();
    const bool renew = sessions().seenBefore(connection, id, seen - kSessionRenewalSeconds);
    runInTransaction(database, [&] {
        if (renew) {
            markSeen(database, id, seen);
            database.afterCommit([connection, id, seen] { sessions().seenAt(connection, id, seen); });
        }
        if (replaced)
            for (const QString& name : std::as_const(names))
                database.exec(QStringLiteral("DELETE FROM %1 WHERE nSessionId = ?").arg(name), {id});
        fill(id);
    }, Transaction::Access::WorkRows);
}

} // namespace

void fillWorkTable(Database& database, const QString& table, const std::function<void(qint64 sessionId)>& fill)
{
    fillSessionRows(database, {table}, true, fill);
}

void fillWorkTables(Database& database, const QStringList& tables, const std::function<void(qint64 sessionId)>& fill)
{
    fillSessionRows(database, tables, true, fill);
}

void updateWorkTable(Database& database, const QString& table, const std::function<void(qint64 sessionId)>& fill)
{
    fillSessionRows(database, {table}, false, fill);
}

} // namespace db
