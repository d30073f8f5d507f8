#pragma once

namespace stock {

// Registers the stock-movement windows with the window registry.
void registerWindows();

} // namespace stock
