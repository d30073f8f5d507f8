#pragma once

namespace attendance {

// The columns of the saved attendance that name a class, a division and a
// term (academic::registerCodeReferences, school_year::registerCodeReferences).
void registerCodeReferences();

} // namespace attendance
