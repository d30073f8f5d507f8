#pragma once

namespace stress {

struct Options;

// The parent of a run: prepares the database, starts the workers (and, when
// asked, kills some at random moments and starts others in their place),
// stops them at the time limit, checks what the database holds and prints the
// figures. Gives the exit code: non-zero when a duplicate, a lost save, a
// broken row or a failing worker was found.
int runStress(const Options& options);

} // namespace stress
