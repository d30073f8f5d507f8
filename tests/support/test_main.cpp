#include "support/test_main.h"

#include "support/concurrent_work.h"

#include <QFileInfo>
#include <QMap>

#include <cstdio>

namespace testsupport {

namespace {

QMap<QString, TestRunner>& testRunners()
{
    static QMap<QString, TestRunner> runners;
    return runners;
}

} // namespace

bool registerTest(const char* sourceFile, TestRunner run)
{
    testRunners().insert(QFileInfo(QString::fromUtf8(sourceFile)).completeBaseName(), run);
    return true;
}

} // namespace testsupport

int main(int argc, char** argv)
{
    const auto& runners = testsupport::testRunners();
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (!runners.contains(name)) {
        std::fprintf(stderr, "Usage: %s <test> [test options]\nTests:\n", argv[0]);
        for (auto it = runners.cbegin(); it != runners.cend(); ++it)
            std::fprintf(stderr, "  %s\n", qPrintable(it.key()));
        return 2;
    }
    // Races asked for many rounds run as many times longer: Qt Test's watchdog
    // gives each test function its five minutes as many times over, unless a
    // time of its own is set.
    if (const qint64 rounds = qEnvironmentVariableIntValue("SCHOOL_RACE_ROUNDS");
        rounds > testsupport::kFewRaceRounds && !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(5 * 60 * 1000 * rounds / testsupport::kFewRaceRounds));
    // The test's own name names its database and its output, as when it was a program of its own.
    QCoreApplication::setApplicationName(name);
    argv[1] = argv[0];
    return runners.value(name)(argc - 1, argv + 1);
}
