#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/orphan_keys.h"
#include "platform/db/orphan_rows.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace db {

class Database;
struct OrphanMend;

// Rows an upgrade kept in another form of a standing entry's key ('0007' for
// the member of staff 7, division 'a' for A), because written as the entry
// spells it each would repeat a row that a unique key of the schema holds
// once (spelled_keys.h). Compared exactly, as every reader compares keys,
// they name no entry of their list, and the list of rows naming deleted
// entries holds them; read by the rule of stored keys they name an entry
// that stands. The list tells them as repeats of the rows stored once and
// mends them so, never as naming an entry that is gone: no other entry is
// offered them, which would make them say what they never said.
struct KeptRepeat {
    // The entry the rows name, as its list stores its key, and as rows
    // naming it store it.
    QVariant entry;
    QString spelling;
    // Take Out deletes the repeats, where a window of the program deletes
    // such rows itself; otherwise it joins each to the row stored once,
    // keeping everything it holds.
    bool deleted = false;
    // Whether the rows repeat rows stored once, as the list's words found
    // them; rows written in another form since, repeating none, Take Out
    // writes in the entry's spelling, as the upgrade writes keys.
    bool twinned = true;
};

// Of the groups given (by their places), those whose key names an entry its
// list holds, by the rule, among the references whose column a unique key
// holds (the upgrade writes every other key as its entry spells it): one
// statement for the groups of each such reference.
QHash<qsizetype, KeptRepeat> keptRepeatsOf(Database& database, const QVector<OrphanRows>& groups);
std::optional<KeptRepeat> keptRepeatOf(Database& database, const OrphanRows& group);
// The statement that finds them among the keys listed of one reference: each
// key as listed with the key of the entry it names, searched through the
// index of the list's keys as read; empty where the rows hold numbers.
BoundQuery repeatedEntriesStatementOf(Database& database, const ListedReference& listed);

// Whether the list's Take Out deletes a kind's repeats: where its mend
// deletes the kind's rows as a window of the program does, and they hold no
// money or history.
bool repeatsAreDeleted(const OrphanMend& mend, const QString& table);

// Whether rows of the group's table have lines naming them by its own key
// (a sheet's marks), which a join takes to the row stored once.
bool repeatsHaveLines(const OrphanRows& group);

// The condition over the rows of the group's table (as `alias`, or the table
// itself where empty) that a row has a twin: a row naming the repeat's entry
// in its spelling with the same values in every other column of a unique key
// holding the group's column. Empty where the table has no such key.
BoundQuery twinExistsCondition(Database& database, const OrphanRows& group, const KeptRepeat& repeat,
                               const QString& alias = QString());

// The rows stored once that the group's rows repeat: a condition over alias
// r, searched through the group's column's index; empty where no unique key
// holds the column.
BoundQuery twinsOf(Database& database, const OrphanRows& group, const KeptRepeat& repeat);

// The rows stored once that the group's rows repeat, in the words messages
// give rows ("vehicle drivers of REFS-9052"); empty where none of the
// group's rows has a twin.
QString twinsInWords(Database& database, const OrphanRows& group, const KeptRepeat& repeat, const QString& users);

// Joins each of `rows` (rows of the group having a twin, a condition over
// the table's columns, unqualified) to its twin, inside the caller's
// transaction, after the list's locks: the lines naming it (through its
// table's own key) go to the twin, a line saying what one of the twin's says
// already going instead; a value the twin lacks is written into the twin;
// then the repeat, holding nothing its twin does not, is deleted. Refused in
// words (CodeRefusal) where a line or a value of the repeat differs from the
// twin's, which would then be lost. Gives the repeats joined.
int joinKeptRepeats(Database& database, const OrphanRows& group, const KeptRepeat& repeat, const BoundQuery& rows);

} // namespace db
