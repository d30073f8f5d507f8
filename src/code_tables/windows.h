#pragma once

namespace code_tables {

// Makes this subsystem's windows known to the window registry.
void registerWindows();

} // namespace code_tables
