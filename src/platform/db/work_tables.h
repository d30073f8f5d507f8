#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace db {

class Database;

// Work tables are filled just before a report runs. Several workstations fill
// the same table at once, so each row carries the session id of the program
// that wrote it (column nSessionId) and a program reads only its own rows.
// A session id is a random positive 63-bit number, one per open connection
// (one per running program), recorded in WorkSessions while the program runs.
// Work tables are listed in WorkTables by the migration that creates them.

// This connection's session; begun on first use when beginSession was not called.
qint64 sessionId(Database& database);

// Starts a new session for the connection (the program's start): sessions
// not seen for a day are forgotten, and every work table loses the rows of
// sessions that ended.
void beginSession(Database& database);

// The program ends cleanly: its rows of every work table and its session go.
void endSession(Database& database);

// The registered work tables.
QStringList workTables(Database& database);

// In one transaction: deletes this session's rows of the work table, then
// lets `fill` insert the new ones, giving it the session id to write into
// nSessionId. Refused for a table not registered as a work table.
void fillWorkTable(Database& database, const QString& table, const std::function<void(qint64 sessionId)>& fill);
// The same for several work tables filled together (a report's rows and their
// parts): this session's rows of each go, then `fill` inserts the new ones.
void fillWorkTables(Database& database, const QStringList& tables, const std::function<void(qint64 sessionId)>& fill);

// The same for a fill that brings this session's rows up to date itself: it
// writes the rows that changed and deletes those no longer wanted, and
// nothing is deleted before it. A fill of thousands of rows that mostly stay
// as they were then leaves no dead rows behind on PostgreSQL (a row deleted
// and written again stays until the server's next vacuum, and slows the
// next writes of the same keys).
void updateWorkTable(Database& database, const QString& table, const std::function<void(qint64 sessionId)>& fill);

// A session not seen for this long has ended, however it ended.
constexpr qint64 kSessionLifetimeSeconds = 24 * 60 * 60;
// A running session's fills write its last-seen time again once it is this old.
constexpr qint64 kSessionRenewalSeconds = 60 * 60;

} // namespace db
