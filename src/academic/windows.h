#pragma once

namespace academic {

// Makes this subsystem's windows known to the window registry.
void registerWindows();

} // namespace academic
