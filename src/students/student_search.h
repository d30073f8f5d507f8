#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QString>

// The searches of the student search window and the lists it prints. A
// search lists the students still on the roll whose current class row is
// found: admission number, name (first, last and initials), class, division
// and group; a class row whose class or group is unknown is not found.

namespace students {

// Students whose first name begins with `prefix` (literally, whatever its
// letter case), by name.
db::BoundQuery searchByNameQuery(db::Database& database, const QString& prefix);

// Students of the class (by name), of one division or of all when `division`
// is empty, by name.
db::BoundQuery searchByClassQuery(db::Database& database, const QString& className, const QString& division);

// Students of the division in every class, by class.
db::BoundQuery searchByDivisionQuery(const QString& division);

// The printed lists: admission number, initials, first and last name,
// division, class. The name list holds the students still on the roll; the
// class and division lists every row of the class or division, earlier years
// and students who have left included.
db::BoundQuery printListByNameQuery(db::Database& database, const QString& prefix);
db::BoundQuery printListByClassQuery(db::Database& database, int classId, const QString& division);
db::BoundQuery printListByDivisionQuery(db::Database& database, const QString& division);

} // namespace students
