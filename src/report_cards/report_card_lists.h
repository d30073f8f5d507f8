#pragma once

#include "platform/db/bound_query.h"

// What the report-card windows list about the classes they serve.
namespace report_cards {

// Id and name of the classes whose level is above `level`, by id.
db::BoundQuery classesAboveLevelQuery(int level);
// Id and name of the classes of exactly that level, by id.
db::BoundQuery classesAtLevelQuery(int level);
// Id and name of the classes whose level is below `level`, by id.
db::BoundQuery classesBelowLevelQuery(int level);

} // namespace report_cards
