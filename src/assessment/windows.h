#pragma once

namespace assessment {

// Makes this subsystem's windows known to the window registry.
void registerWindows();

} // namespace assessment
