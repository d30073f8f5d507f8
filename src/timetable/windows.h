#pragma once

namespace timetable {

// Registers the timetable windows with the window registry.
void registerWindows();

} // namespace timetable
