#pragma once

namespace staff {

// Makes the staff windows known to the window registry.
void registerWindows();

} // namespace staff
