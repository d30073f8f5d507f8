#pragma once

namespace students {

// The columns of the students, their parents and the parent accounts that
// name the codes of the small lists (code_tables::registerCodeReferences).
void registerCodeReferences();

} // namespace students
