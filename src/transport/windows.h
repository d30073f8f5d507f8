#pragma once

namespace transport {

// Registers the transport windows with the window registry.
void registerWindows();

} // namespace transport
