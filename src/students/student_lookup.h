#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

// Looking students up to pick or page through them. Failures are thrown as db::DbError.
namespace students::lookup {

// A student as a pick list shows one.
struct NamedStudent {
    QString admnNo; // as stored
    QString name;
};

// The students whose first name begins with `beginning` (any case, the
// text taken literally), with "first middle last" names, by name.
QList<NamedStudent> byFirstName(db::Database& database, const QString& beginning);
// Number and "first  last" name of the active students, by name.
db::BoundQuery active(db::Database& database);
int activeCount(db::Database& database);
int count(db::Database& database);
// The number of the student at that position in number order; invalid past the end.
QVariant numberAt(db::Database& database, int position);
// The join date stored (number as stored); invalid when none.
QDate joinDate(db::Database& database, const QString& admnNo);

} // namespace students::lookup
