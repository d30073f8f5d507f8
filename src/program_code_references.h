#pragma once

// Registers every subsystem's lists of codes and the columns that name them
// (db::registerCodeReference), once at the program's start and in the tests:
// a deletion of a code looks at every column registered, whichever window
// deletes it.
void registerProgramCodeReferences();

// An upgrade of the program's schema lists, before it commits, the rows an
// earlier release left naming what it deleted (db::scanOrphanRows), through
// every reference registered and declared.
void listRowsNamingNothingAtUpgrades();
