#pragma once

// Declares every window the menus name and registers the factories of every
// subsystem, so that the program and the test programs open the same windows;
// sets up the typing rules every window shares (dates typed with separators).
// Called once the application object exists.
void registerProgramWindows();
