#pragma once

namespace students {

// Makes this subsystem's windows known to the window registry.
void registerWindows();

} // namespace students
