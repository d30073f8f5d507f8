#pragma once

#include "platform/db/bound_query.h"

#include <QStringList>

namespace testsupport {

// How the database reads the statement, a line a step: on PostgreSQL the plan
// it keeps for any values, as it does for a statement run often. With
// `searchesOnly`, PostgreSQL is told to join by looking up rows rather than by
// hashing or merging what it read, and to read no table through where an
// index serves, so that a table read whole shows that no index serves.
QStringList planLines(const db::BoundQuery& query, bool searchesOnly = false);

// The first line of planLines where the table named by `alias` is read whole
// (through, or along a whole index) rather than searched: "SCAN c" on SQLite,
// "Seq Scan on <table> c" or an index read without a condition on
// PostgreSQL. Empty when it is only searched.
QString lineWalking(const QStringList& plan, const QString& table, const QString& alias);

} // namespace testsupport
