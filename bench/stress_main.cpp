// The stress run: several processes act as workstations on one database at
// once and the parent checks afterwards that nothing was duplicated or lost.
// The same program is the parent and, started with --worker, each worker.
#include "stress_options.h"
#include "stress_run.h"
#include "stress_worker.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString error;
    const auto options = stress::parseOptions(app.arguments().mid(1), &error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", qPrintable(error), qPrintable(stress::usage()));
        return 2;
    }
    return options->isWorker() ? stress::runWorker(*options) : stress::runStress(*options);
}
