#pragma once

#include "platform/db/bound_query.h"

#include <QString>

// The qualifications staff can hold (table Degree): graduate degrees ('G'),
// post-graduate degrees ('PG') and additional qualifications ('A'), numbered
// over all three kinds.
namespace staff {

// The rows a window of one kind lists, as a condition on Degree with its
// bound value: the rows of the kind and row 0, whatever its kind.
db::BoundQuery degreeKindFilter(const QString& status);

} // namespace staff
