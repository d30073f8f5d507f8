#pragma once

namespace library {

// Registers the library windows with the window registry.
void registerWindows();

} // namespace library
