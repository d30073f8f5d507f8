#pragma once

#include "platform/db/bound_query.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {

class Database;

// The numbers a new entry of a numbered list passes over although no entry
// of the list holds them: a number a row still names through a reference to
// the list's key (registered or declared, rows of every kind, the stored key
// read by the rule of stored_keys.h, so that '007' holds 7), and a number the
// record of deleted codes holds for the list (DeletedCodes, and
// EarlierGoneCodes for those an earlier release deleted). An entry taking
// one would silently become what those rows name, or be told apart from the
// entry once held only by its number. Every way the program numbers an entry
// of a list takes its numbers here (database.h: nextId and the others).

// The numbers among `candidates` that rows of `table` hold in `column` or
// that are held as above, each found through an index search.
QSet<qlonglong> heldNumbers(Database& database, const QString& table, const QString& column,
                            const QList<qlonglong>& candidates);

// The same for a list keyed by texts (a book's copies): those of
// `candidates` held, each as given, compared as stored keys are read
// (without trailing blanks or case).
QSet<QString> heldTextKeys(Database& database, const QString& table, const QString& column,
                           const QStringList& candidates);

// The first `count` numbers from `from` up to `limit`, in order, that are
// neither stored in `column` of `table` nor held as above, searched a few
// candidates at a time (each an index search, never a walk of a table); fewer
// when `limit` comes first. `own`, a number the row being numbered holds
// itself (a row taking its key anew in place), is free whatever names it.
QList<qlonglong> unheldNumbers(Database& database, const QString& table, const QString& column, qlonglong from,
                               qlonglong limit, int count, std::optional<qlonglong> own = std::nullopt);

// The number an entry of a numbered list holds in `column` (read through
// `alias`): the column itself, or, for a list keeping its numbers as texts
// (kitchen items), the number the text holds, which the list's key index holds.
QString entryNumberSql(Database& database, const QString& table, const QString& column, const QString& alias);

// The statement heldNumbers runs for the candidates, for a look at how the
// database reads it.
BoundQuery heldNumbersQuery(Database& database, const QString& table, const QString& column,
                            const QList<qlonglong>& candidates);

} // namespace db
