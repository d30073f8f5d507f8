#pragma once

namespace students {

// The columns of the students, their class of each year, their parents, the
// parent accounts, drop-outs and transfer certificates that name the codes of
// the small lists (code_tables::registerCodeReferences) and the school's
// structure (academic::registerCodeReferences).
void registerCodeReferences();

} // namespace students
