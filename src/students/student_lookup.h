#pragma once

#include "platform/db/bound_query.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace db {
class Database;
}

// Looking students up to pick or page through them. Failures are thrown as db::DbError.
namespace students::lookup {

// Number and "first middle last" name of the students whose first name
// begins with `beginning` (any case), by name.
db::BoundQuery byFirstName(const QString& beginning);
// Number and "first  last" name of the active students, by name.
db::BoundQuery active();
int activeCount(db::Database& database);
int count(db::Database& database);
// The number of the student at that position in number order; invalid past the end.
QVariant numberAt(db::Database& database, int position);
// The join date stored (number as stored); invalid when none.
QDate joinDate(db::Database& database, const QString& admnNo);

} // namespace students::lookup
