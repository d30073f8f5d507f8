#pragma once

namespace purchasing {

// Registers the purchasing windows with the window registry.
void registerWindows();

} // namespace purchasing
