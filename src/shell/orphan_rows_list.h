#pragma once

#include "platform/db/database_fwd.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/orphan_words.h"

#include <QSet>
#include <QString>
#include <QVector>

namespace shell {

// The rows an earlier release left naming something that no longer exists, as
// the office reads them: the list the last scan made, in the school's words.
namespace orphan_rows {

// The menu item listing them.
inline constexpr const char* kMenuItem = "mnuOrphanRows";

// Every group listed, in the school's words. Throws db::DbError.
QVector<db::OrphanRowsInWords> listed(db::Database& database);
// Every group listed, with the rows naming its gone entry now, and how many
// rows they are (a row naming several gone entries once); then the words of
// some of them, as they are shown. Throw db::DbError.
QVector<db::OrphanRows> listedGroups(db::Database& database);
int rowCount(db::Database& database, const QVector<db::OrphanRows>& groups);
QVector<db::OrphanRowsInWords> inWords(db::Database& database, const QVector<db::OrphanRows>& groups);
// The tables (in lower case) a change of which may change what the list
// shows of the groups. Throws db::DbError.
QSet<QString> tablesShown(db::Database& database, const QVector<db::OrphanRows>& groups);
// Whether rows of the group still name its key while its list does not hold
// it: counted afresh, for a list read before another workstation mended them
// or made the entry again. Throws db::DbError.
bool stillListed(db::Database& database, const db::OrphanRows& group);

// Looks through every reference again, in one transaction, and lists what it
// finds in place of the list before. Returns the number of rows found.
int scanAgain(db::Database& database);

// How many listed rows nobody has been told of yet: one statement.
int untold(db::Database& database);
// Those rows, then marked told (of two workstations asking at once, one is
// given them).
int takeUntold(db::Database& database);

// How the group's kind is mended (a default mend, one that offers nothing,
// where none is registered).
db::OrphanMend mendOf(const db::OrphanRows& group);
// The entries the group's rows may be given, by name: never the gone entry
// itself, made again. Throws db::DbError.
QVector<db::OrphanEntry> entries(db::Database& database, const db::OrphanRows& group);
// Gives the group's rows the entry, or takes them out, as db::giveOrphanRows
// and db::takeOutOrphanRows do; the rows changed. Throws db::DbError (a
// refusal in words).
int give(db::Database& database, const db::OrphanRows& group, const QVariant& entry, const QVariant& row = QVariant(),
         const QString& entryShownAs = QString());
int takeOut(db::Database& database, const db::OrphanRows& group);
// What Take Out of the group would be refused with now, in words, or an
// empty text where it would go through: tried, and nothing kept, so that the
// office is told before it is asked. Throws db::DbError for another failure.
QString takeOutRefusal(db::Database& database, const db::OrphanRows& group);
// The rows of the group to choose the one given an entry, where its kind
// gives one row at a time; none otherwise. Throws db::DbError.
QVector<db::OrphanEntry> rowsToChoose(db::Database& database, const db::OrphanRows& group);
// How many rows Give Another (`giving`) or Take Out would change now, and
// what Give Another says where it would change none. Throw db::DbError.
int rowsChangedBy(db::Database& database, const db::OrphanRows& group, bool giving);
QString noneLeftToGive(db::Database& database, const db::OrphanRows& group);

// "3 rows name something that no longer exists."
QString howMany(int rows);
// What the office is told when rows name something that no longer exists:
// how many, that they are kept, and where the list is.
QString notice(int rows);
// The same for school-setup, which runs before the program.
QString setupNotice(int rows);

// The report that prints the list (Reports\rptOrphanRows.rpt) takes its rows
// from here.
void registerReportProcedure();

} // namespace orphan_rows

} // namespace shell
