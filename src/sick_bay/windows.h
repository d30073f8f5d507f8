#pragma once

namespace sick_bay {

// Registers the sick-bay windows with the window registry.
void registerWindows();

} // namespace sick_bay
