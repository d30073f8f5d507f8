#pragma once

#include <QString>

namespace testsupport {

// Fails the running test at every statement of the program's code that writes
// rows while its connection has no transaction open: a passing lock would
// reach the user in the driver's words, and a failure part-way would leave
// the statements before it stored. Statements written in the tests' own files
// (tests/, and bench/ for the generated school) set up their rows and are let
// through. Set on by initTestProgram and whenever a test database is opened;
// setting it again changes nothing.
void failWritesOutsideTransactions();

// Fails the running test for the writes outside a transaction that other
// threads (the workstations of concurrent_work.h) met since the last call.
// Called on the test's own thread once their work has ended.
void reportWritesOutsideTransactionsOfOtherThreads();

// Whether a statement run from `file` (a path as the compiler gives it) is
// the tests' own set-up, not the program's.
bool writtenByTestSetUp(const QString& file);

} // namespace testsupport
