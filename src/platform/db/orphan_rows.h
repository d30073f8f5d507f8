#pragma once

#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>

namespace db {

class Database;

// Rows of one column that name one key their list no longer holds: left by an
// earlier release, which deleted codes that rows still named.
struct OrphanRows {
    QString table;
    QString column;
    QString parentTable;
    QString missingKey;
    int rows = 0;
    // Found when the database was brought up to date: left by an earlier
    // release, whose deletions let rows name what they deleted, so the entry
    // existed once.
    bool earlier = true;
    // The office has been told of them.
    bool told = false;
};

// A reference the scan looks through: rows of `table` naming a row of
// `parentTable` through `column`, which holds a value of `parentKey` (only
// the rows whose `kindColumn` holds `kind`, where one is given); `noCode` the
// list's own key for none, if any.
struct ScannedReference {
    QString table;
    QString column;
    QString parentTable;
    QString parentKey;
    QString kindColumn;
    QVariant kind;
    QVariant noCode;
};

// Every reference once: the registered ones with their list's key and the
// key that names none, then those only the schema declares.
QVector<ScannedReference> scannedReferences(Database& database);

// When a scan runs: as the database is brought up to date, where what it
// finds anew was left by an earlier release; or again later, where what it
// finds anew was written since.
enum class OrphanScan { AtUpgrade, Again };

// Looks through every reference the program registers and every reference the
// schema declares for rows naming a key their list does not hold (scanned
// again, first writing the keys stored since in another form as the upgrade
// writes them, spelled_keys.h), and lists
// what it finds in SchemaOrphans in place of what was listed before (a group
// the office was told of stays told, one found at an upgrade stays so).
// Changes no other row. Runs inside the caller's transaction where there is
// one. Returns the number of rows found.
int scanOrphanRows(Database& database, OrphanScan scan = OrphanScan::AtUpgrade);

// What SchemaOrphans lists, as it stands: each group with the rows that
// name its key now, while its list still does not hold it, and without the
// groups mended since the list was written (in a window, or at another
// workstation); the rows that keep others from being mended first.
QVector<OrphanRows> listedOrphanRows(Database& database);

// How many rows the groups hold, a row naming several gone entries counted once.
int orphanRowCount(Database& database, const QVector<OrphanRows>& groups);

// Counts every group SchemaOrphans lists again, under the lock a scan takes,
// and writes what it finds: a group no row names any longer goes. Runs inside
// the caller's transaction, after every other lock it takes.
void relistOrphanRows(Database& database);
// The same for what a mend of the list changed: the group mended, and every
// group whose keys the mend took from rows or gave them (its own, the lines
// taken with it, the rows its kind's check wrote), so that a scan at the same
// moment and the mend agree at the cost of the groups changed.
void relistOrphanGroups(Database& database, const OrphanRows& changed);
// The same for the groups whose keys the open transaction wrote since the
// list last counted (noted by the list's triggers on the references it holds
// groups of), run as the outermost transaction commits, so that the stored
// list agrees with the rows after every save, and a scan at the same moment
// waits for the save or the save's count for the scan. A transaction writing
// no table whose rows a reference names costs nothing, one writing no listed
// key one look, and neither takes the list's lock.
void relistGroupsOfTablesWritten(Database& database);

// How many of the listed rows the office has not been told of yet; then
// marked told.
int untoldOrphanRows(Database& database);
void markOrphanRowsTold(Database& database);
// The rows not told yet, then marked told, in one transaction under the lock
// a scan takes: of two workstations asking at once, one is given them and the
// other none. Returns the number of rows.
int takeUntoldOrphanRows(Database& database);

// Which of `keys`, gone from the list `parentTable`, were entries of it once:
// a deletion of each was noted (DeletedCodes), or rows of `table` naming it
// through `column` were found when the database was brought up to date (left
// by an earlier release, which deleted entries that rows named). Any other
// was never stored. Keys compare as rows naming them are read (without
// trailing blanks or case, stored_keys.h); those found are given back as asked.
QSet<QString> keysThatExisted(Database& database, const QString& table, const QString& column,
                              const QString& parentTable, const QStringList& keys);

// Whether the column holds text: its keys are then compared as the school's
// first server compared texts, without their trailing blanks.
bool isTextColumn(Database& database, const QString& table, const QString& column);

} // namespace db
