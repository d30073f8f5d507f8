#pragma once

namespace admission {

// Makes this subsystem's windows known to the window registry.
void registerWindows();

} // namespace admission
