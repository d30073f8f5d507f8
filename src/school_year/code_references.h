#pragma once

namespace school_year {

// The terms of the years, which attendance, marks and plans name.
void registerCodeReferences();

} // namespace school_year
