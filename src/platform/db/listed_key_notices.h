#pragma once

class QSqlDatabase;

namespace db {

// PostgreSQL's triggers that note a listed key tell the connection so, once a
// transaction, by this message; the transaction's mark that it was told is
// this setting.
inline constexpr const char* kListedKeyNotedMessage = "A key the list of rows naming deleted entries holds was written.";
inline constexpr const char* kListedKeyNotedSetting = "school.listed_key_noted";

// Sets `*noted` whenever a write on `handle`'s connection noted a listed key:
// on PostgreSQL when the server tells so (every other message goes on as
// before), on SQLite when a row of the record is written.
void watchListedKeyNotes(const QSqlDatabase& handle, bool* noted);

// Whether the server's every word on the statements sent so far has been
// heard, so that a listed key noted by any of them has been told: rows of a
// statement left unread are read to their end first, as the next statement
// sent would have them read (the server has sent them, or is sending them).
bool allServerMessagesHeard(const QSqlDatabase& handle);

} // namespace db
