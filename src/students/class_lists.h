#pragma once

#include "platform/db/bound_query.h"

#include <QString>

// The classes and school years the student windows offer in their
// lists. Each gives a query for a ui::LookupCombo or a loop of the window.
namespace students {

// Every class by its id: the name (column 0) and id (column 1).
db::BoundQuery classesQuery();

// The divisions of a class come from academic::classDivisionNamesQuery.

// The school years: id (column 0) and period (column 1).
db::BoundQuery academicYearsQuery();

} // namespace students
