#pragma once

#include <QtGlobal>

namespace Tools {

// Starts the calculator: the command line of [CALCULATOR] in database.ini, or
// else the first of the usual desktop calculators that is installed. While the
// one started here still runs, no second one is started.
void OpenCalculator();

// The process id of the calculator started here while it runs; 0 otherwise.
qint64 calculatorProcessId();

} // namespace Tools
