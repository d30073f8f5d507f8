#pragma once

#include "library/code_grid_form.h"

// The three grid code-table windows of the library: frmAuthor, frmPublisher
// and frmBookCategory.
namespace library {

CodeGridSettings authorWindow();
CodeGridSettings publisherWindow();
CodeGridSettings categoryWindow();

} // namespace library
