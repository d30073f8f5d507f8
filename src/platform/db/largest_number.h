#pragma once

#include "platform/db/bound_query.h"

#include <QString>
#include <optional>

namespace db {

class Database;

// A numbered list's next entry takes the largest number an entry holds or a
// row names, plus one (database.h: nextId and the others). A number a row
// still names, through any reference to the list's key (registered or
// declared, rows of every kind), or in the words a row kept naming none holds
// of the entry it named (a posted invoice's gone vendor), would otherwise be
// given to an entry those rows never meant; a deleted number nothing names is
// free, the top one given again. A text naming the list counts by the number
// its digits spell ('007' is 7), a text spelling none names no number.

// The largest such number of the list `table` keyed by `column` that is at
// most `atMost`; none when no entry holds one and no row names one. One
// statement, each table read through the index its naming column begins
// (or the index on the number its text spells), an entry's worth each.
std::optional<qlonglong> largestHeldNumber(Database& database, const QString& table, const QString& column,
                                           qlonglong atMost);

// The statement largestHeldNumber runs, for a look at how the database reads it.
BoundQuery largestHeldNumberQuery(Database& database, const QString& table, const QString& column, qlonglong atMost);

// The number an entry of a numbered list holds in `column` (read through
// `alias`): the column itself, or, for a list keeping its numbers as texts
// (kitchen items), the number the text holds, which the list's key index holds.
QString entryNumberSql(Database& database, const QString& table, const QString& column, const QString& alias);

} // namespace db
