#pragma once

#include "platform/db/connection_string.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <utility>
#include <vector>

namespace db {

class Database;

// A text column of the schema and the most characters it holds.
struct TextColumn {
    QString table;
    QString column;
    int length = 0;     // 0: no limit
    bool fixed = false; // char(n), blank-padded; varchar(n) otherwise
};

// Every text column of the connected database's schema, as the migrations made it.
std::vector<TextColumn> textColumns(Database& database);

// The program's registry of column lengths, read from the migrated schema
// whenever the migrations run, so text boxes can take their column's length.
void loadColumnLengths(Database& database);
// The same registry read from what recordColumnLengths kept, without looking
// at the schema: false when nothing was kept for the schema as `schemaVersion`
// (the newest schema file applied) leaves it, and the caller derives it again.
bool loadRecordedColumnLengths(Database& database, const QString& schemaVersion);
// The one-row query loadRecordedColumnLengths runs, for a caller that reads
// it in the same statement as other rows (UNION ALL, six columns), and what
// loadRecordedColumnLengths does with that row's values.
QString recordedColumnLengthsQuery(const Database& database);
bool useRecordedColumnLengths(const QVariantList& row, const QString& schemaVersion);
// The same registry read from what was kept when the registry is first asked
// while `database` is open; where nothing was kept for `schemaVersion`, read
// from the schema instead. A new PostgreSQL backend pays several milliseconds
// for each table it first reads, so the start-up leaves this table to the
// first window that limits its boxes.
void readRecordedColumnLengthsWhenAsked(Database& database, const QString& schemaVersion);
// The connection object is going away: nothing is read from it later.
void forgetColumnLengthsToRead(const Database& database);
// Works the registry out from the schema, as loadColumnLengths does, and keeps
// it in the database (table SchemaColumnLengths) under `schemaVersion`, so that
// the next opening of the same schema reads it back instead of deriving it.
// The program's registry takes it once the caller's transaction commits.
void recordColumnLengths(Database& database, const QString& schemaVersion);
// The most characters the column holds: 0 for a text column without a limit,
// -1 for a column the schema does not have as text (or before the registry
// was loaded). Names are matched without regard to case.
int columnLength(const QString& table, const QString& column);
// The text columns of a table in the registry, as the schema spells them.
QStringList textColumnsOf(const QString& table);

// PostgreSQL refuses a text longer than its column; SQLite stores it whole.
// On SQLite every table with such columns gets triggers that refuse the same
// texts with PostgreSQL's own words ("value too long for type character
// varying(50)"), so DbError words the refusal alike on both databases.
// Trailing blanks beyond the length are let through, as PostgreSQL does.
// The same triggers refuse a number beyond a NUMERIC(p, s) column ("numeric
// field overflow"), which SQLite would store at any size: an amount of
// 12345678901 is refused by a NUMERIC(12,2) column on both databases.
// Triggers already standing as they should are left; called by the migrations,
// whose own SchemaVersion is left without.
void enforceColumnLengths(Database& database);
// What this file writes into a database's schema on `driver`, as text: the
// table of kept lengths and, on SQLite, the triggers enforceColumnLengths
// makes for the sample table (lengthTriggerSampleTable), which has a column of
// every kind they check, so that a change to how they are written changes
// these texts.
QStringList columnLengthsSql(Driver driver);
inline constexpr const char* kLengthTriggerSampleName = "LengthSample";
inline constexpr std::pair<const char*, const char*> kLengthTriggerSample[] = {
    {"stext", "VARCHAR(5)"}, {"sfixed", "CHAR(3)"}, {"namount", "NUMERIC(12,2)"}};
QString lengthTriggerSampleTable();

// Takes those triggers away before further migrations run: SQLite refuses to
// drop a column a trigger names. The upgrade's transaction holds it with the
// files and enforceColumnLengths after them, so no other connection ever
// meets the schema without its triggers.
void setAsideColumnLengths(Database& database);

} // namespace db
