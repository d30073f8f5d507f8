#include "platform/db/listed_key_notices.h"

#include "platform/db/postgres_connection.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace db {

namespace {

// Qt's driver sets only a notice processor, so the receiver replaced is the
// library's own, which finds that processor through the message itself and
// needs no argument of its own.
std::atomic<PQnoticeReceiver> g_libraryReceiver{nullptr};

void receiveNotice(void* noted, const PGresult* message)
{
    const char* text = PQresultErrorField(message, PG_DIAG_MESSAGE_PRIMARY);
    if (text && std::strcmp(text, kListedKeyNotedMessage) == 0) {
        *static_cast<bool*>(noted) = true;
        return;
    }
    if (const PQnoticeReceiver library = g_libraryReceiver.load())
        library(nullptr, message);
}

// SQLite runs the triggers in this process and tells of every row they
// write: a row of the record is a key noted.
void rowWritten(void* noted, int operation, const char*, const char* table, sqlite3_int64)
{
    if (operation == SQLITE_INSERT && sqlite3_stricmp(table, "ListedKeysWritten") == 0)
        *static_cast<bool*>(noted) = true;
}

sqlite3* sqliteConnectionOf(const QSqlDatabase& handle)
{
    const QVariant v = handle.driver() ? handle.driver()->handle() : QVariant();
    return v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(v.data()) : nullptr;
}

} // namespace

void watchListedKeyNotes(const QSqlDatabase& handle, bool* noted)
{
    if (sqlite3* file = sqliteConnectionOf(handle)) {
        sqlite3_update_hook(file, &rowWritten, noted);
        return;
    }
    PGconn* connection = postgresConnectionOf(handle);
    if (!connection)
        return;
    const PQnoticeReceiver previous = PQsetNoticeReceiver(connection, &receiveNotice, noted);
    if (previous != &receiveNotice)
        g_libraryReceiver.store(previous);
}

bool allServerMessagesHeard(const QSqlDatabase& handle)
{
    PGconn* connection = postgresConnectionOf(handle);
    if (!connection)
        return false;
    // Qt's driver reads what is left the same way before it sends another
    // statement, and finds nothing left then.
    if (PQtransactionStatus(connection) == PQTRANS_ACTIVE)
        while (PGresult* rest = PQgetResult(connection))
            PQclear(rest);
    // Idle or in a transaction: the server's ready-for-query, which follows
    // every message of a statement, has been read.
    const PGTransactionStatusType status = PQtransactionStatus(connection);
    return status == PQTRANS_IDLE || status == PQTRANS_INTRANS;
}

} // namespace db
