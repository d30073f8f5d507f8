#pragma once

#include "platform/db/bound_query.h"

// What the report-card windows list about the classes they serve.
namespace report_cards {

// Id and name of the classes whose level is above `level`, by id.
db::BoundQuery classesAboveLevelQuery(int level);

} // namespace report_cards
