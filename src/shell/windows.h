#pragma once

namespace shell {

// Makes the shell's own windows known to the window registry.
void registerWindows();

} // namespace shell
