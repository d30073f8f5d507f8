#pragma once

namespace school_year {

// Makes the windows of the school year known to the window registry.
void registerWindows();

} // namespace school_year
