#pragma once

namespace vehicles {

// Registers the vehicle windows with the window registry.
void registerWindows();

} // namespace vehicles
