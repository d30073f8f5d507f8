#pragma once

namespace library {

// The catalogue's lists of codes (authors, publishers, book categories) and
// the columns of the titles that name them.
void registerCodeReferences();

} // namespace library
