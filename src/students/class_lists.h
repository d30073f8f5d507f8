#pragma once

#include "platform/db/bound_query.h"

#include <QString>

// The classes, divisions and school years the student windows offer in their
// lists. Each gives a query for a ui::LookupCombo or a loop of the window.
namespace students {

// Every class by its id: the name (column 0) and id (column 1).
db::BoundQuery classesQuery();

// The divisions set up for the class in the year (column 0).
db::BoundQuery classDivisionsQuery(int yearId, int classId);

// The divisions set up for the class, named by its name, in the year (column 0).
db::BoundQuery classDivisionsByNameQuery(int yearId, const QString& className);

// The divisions the class has had in any year (column 0): its students may
// sit in one that has not been set up for this year yet.
db::BoundQuery divisionsOfAnyYearQuery(int classId);


// The school years: id (column 0) and period (column 1).
db::BoundQuery academicYearsQuery();

} // namespace students
