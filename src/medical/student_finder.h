#pragma once

#include "platform/db/bound_query.h"

// The lists of the student finder.
namespace medical::finder {

// Every class: its id and name, in id order.
db::BoundQuery classesQuery();
// The students of a class division in a year with their roll numbers and
// names, in roll-number order (placeholders: class id, division, year id).
// Columns: admission number (the id), roll number, name.
db::BoundQuery studentsQuery();

} // namespace medical::finder
