#pragma once

namespace stores {

// Registers the stores windows with the window registry.
void registerWindows();

} // namespace stores
