#include "support/killed_start.h"

#include "platform/db/connection_string.h"
#include "platform/db/database.h"
#include "platform/db/migrations.h"
#include "platform/db/write_check.h"
#include "program_code_references.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace testsupport {

namespace {

// The test program runs the killed start when started under this name.
const char* const kKilledStartName = "killed_start_child";
const QString kProgramSchema = QStringLiteral(":/schema");

// The arguments of the killed start: the connection string, the schema on
// PostgreSQL, the folder of schema files, 1 with the program's upgrade step
// (else 0), then the number of the statement to be killed before, or
// "probe", the text and the beginning of the two statements to tell.
int runKilledStart(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 6 && arguments.size() != 8)
        return 2;
    const auto connection = db::ConnectionString::parse(arguments.at(1));
    if (!connection)
        return 2;
    const bool probe = arguments.at(5) == QLatin1String("probe");
    const int killAt = arguments.at(5).toInt();
    try {
        db::Database database;
        database.open(*connection);
        if (database.driver() == db::Driver::PostgreSQL)
            database.exec(QStringLiteral("SET search_path TO %1").arg(db::checkedIdentifier(arguments.at(2))));
        if (arguments.at(4) == QLatin1String("1")) {
            registerProgramCodeReferences();
            listRowsNamingNothingAtUpgrades();
        }
        int sent = 0;
        int found = 0;
        const db::StatementCheck killer = [&](const QString& sql) {
            ++sent;
            if (!probe) {
                if (sent == killAt)
                    ::kill(::getpid(), SIGKILL);
                return;
            }
            if (found == 0 && sql.contains(arguments.at(6))) {
                found = sent;
            } else if (found > 0 && sql.startsWith(arguments.at(7))) {
                std::printf("%d %d\n", found, sent);
                std::fflush(stdout);
                ::kill(::getpid(), SIGKILL);
            }
        };
        db::setStatementCheck(&killer);
        db::MigrationRunner(database, arguments.at(3)).startUp();
        db::setStatementCheck(nullptr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 3;
    }
    return 0;
}

[[maybe_unused]] const bool kKilledStartRegistered = registerTest(kKilledStartName, &runKilledStart);

// The connection string of the test's database, for the killed start.
QString connectionText(const QString& sqliteFile)
{
    const db::ConnectionString connection = testConnection();
    if (connection.driver == db::Driver::SQLite)
        return QStringLiteral("Driver=SQLite;Database=%1").arg(sqliteFile);
    return QStringLiteral("Driver=PostgreSQL;Server=%1;Port=%2;Database=%3;User ID=%4;Password=%5")
        .arg(connection.server)
        .arg(connection.port)
        .arg(connection.database, connection.user, connection.password);
}

// Runs the killed start with the last arguments given; what it printed, and
// whether it ended by itself.
std::pair<QByteArray, bool> runStart(const KilledStart& start, const QStringList& last)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(),
                  QStringList{QString::fromLatin1(kKilledStartName), connectionText(start.sqliteFile), start.schema,
                              start.schemaFolder.isEmpty() ? kProgramSchema : start.schemaFolder,
                              start.programStep ? QStringLiteral("1") : QStringLiteral("0")}
                      + last);
    if (!process.waitForFinished(120000))
        throw std::runtime_error("The killed start did not end.");
    const QByteArray printed = process.readAllStandardOutput() + process.readAllStandardError();
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() != 0)
        throw std::runtime_error("The killed start failed: " + printed.toStdString());
    return {printed, process.exitStatus() == QProcess::NormalExit};
}

} // namespace

bool killedStartEnded(const KilledStart& start, int killAt)
{
    return runStart(start, {QString::number(killAt)}).second;
}

std::pair<int, int> statementsOfStart(const KilledStart& start, const QString& text, const QString& then)
{
    const auto [printed, ended] = runStart(start, {QStringLiteral("probe"), text, then});
    const QStringList numbers = QString::fromUtf8(printed).trimmed().split(QLatin1Char(' '));
    if (ended || numbers.size() != 2)
        throw std::runtime_error("The start sent no such statements: " + printed.toStdString());
    return {numbers.at(0).toInt(), numbers.at(1).toInt()};
}

} // namespace testsupport
