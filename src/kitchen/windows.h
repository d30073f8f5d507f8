#pragma once

namespace kitchen {

// Registers the kitchen windows with the window registry.
void registerWindows();

} // namespace kitchen
