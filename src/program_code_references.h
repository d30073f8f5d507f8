#pragma once

#include "platform/db/database_fwd.h"

// Registers every subsystem's lists of codes and the columns that name them
// (db::registerCodeReference), once at the program's start and in the tests:
// a deletion of a code looks at every column registered, whichever window
// deletes it.
void registerProgramCodeReferences();

// An upgrade of the program's schema writes, before it commits, every key an
// earlier release stored in another form as its entry spells it
// (db::spellStoredKeysAsEntries), then lists the rows an earlier release left
// naming what it deleted (db::scanOrphanRows), through every reference
// registered and declared.
void listRowsNamingNothingAtUpgrades();
// That work, on a database of rows an earlier release left (the tests').
void upgradeRowsOfEarlierReleases(db::Database& database);
