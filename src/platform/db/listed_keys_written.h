#pragma once

#include "platform/db/orphan_rows.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace db {

class Database;

// A key of a group the list of rows naming deleted entries holds, which a
// write took from rows or gave to them (ListedKeysWritten), as the list
// spells it.
struct ListedKeyWritten {
    QString table;
    QString column;
    QString key;
};

// The listed keys written since the record was last taken, in the open
// transaction or left by work that committed without taking them; the
// record is emptied of them. Noted by triggers the list keeps on exactly the
// references it holds groups of, so a save writing none of their keys finds
// nothing here.
QVector<ListedKeyWritten> takeListedKeysWritten(Database& database);
// Empties the record where every group is counted anew.
void forgetListedKeysWritten(Database& database);

// PostgreSQL: the function the triggers call, as this release writes it,
// where an earlier one made it otherwise (it told the connection nothing).
void ensureListedKeyNoteFunction(Database& database);

// For a scan, before it takes the list's lock: until the scan commits, no
// other workstation writes a table whose triggers note listed keys, and
// those writing one now finish first, so what the scan counts is what
// stands when it commits.
void holdTablesNotingListedKeys(Database& database);

// After a scan has listed its groups: every reference of `references` that
// the list holds a group of has its triggers, and no other has any. Returns
// the tables given triggers anew: rows written there while the scan counted
// were noted by nothing, so their groups are counted again.
QStringList keepListedKeyTriggers(Database& database, const QVector<ScannedReference>& references);

} // namespace db
