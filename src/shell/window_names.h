#pragma once

namespace shell {

// Makes every window of the program known to the window registry by name.
void declareWindows();

} // namespace shell
