#pragma once

namespace achievements {

// Registers the achievements windows with the window registry.
void registerWindows();

} // namespace achievements
