#pragma once

namespace fees {

// Makes the fee windows known to the window registry.
void registerWindows();

} // namespace fees
