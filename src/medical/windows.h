#pragma once

namespace medical {

// Registers the medical-record windows with the window registry.
void registerWindows();

} // namespace medical
