#pragma once

namespace attendance {

// Registers the attendance windows with the window registry.
void registerWindows();

} // namespace attendance
