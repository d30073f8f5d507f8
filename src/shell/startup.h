#pragma once

#include <QString>

namespace shell {

// Reads database.ini in the given folder, opens the shared connection from its
// [CONNSTR] value and brings the schema up to date. Returns an empty text on
// success, or the failure to show before the program ends.
QString OpenDatabaseFromSettings(const QString& folder);

// The program's start: the database, the main window, then sign-in.
// Returns false when start-up failed (the failure has been shown).
bool Main();

// The program's clean end: its work-table rows and its session go.
void End();

} // namespace shell
