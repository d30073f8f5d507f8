#pragma once

namespace assessment {

// The assessment types, stock comments, discipline codes and discipline
// levels that marks, report cards and students' records name, and the columns
// of the mark setups and target grades that name the school's structure. (The
// grade bands' level is kept by the schema and by the levels' own look at
// their users, Levels::UsedBy.)
void registerCodeReferences();

} // namespace assessment
