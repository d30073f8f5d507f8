#pragma once

namespace lesson_plans {

// The lesson topics, which the year and week plans name, and the columns of
// the topics and plans that name the school's structure and staff.
void registerCodeReferences();

} // namespace lesson_plans
