#pragma once

namespace stress {

struct Options;

// One workstation of the run: opens the shared database and carries out its
// share of the operations, telling each on its standard output. Gives the
// process's exit code.
int runWorker(const Options& options);

} // namespace stress
