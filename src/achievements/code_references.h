#pragma once

namespace achievements {

// The columns of students' discipline records that name the discipline codes
// and levels of the assessment setup.
void registerCodeReferences();

} // namespace achievements
