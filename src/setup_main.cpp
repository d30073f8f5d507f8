// Prepares a school database: applies the schema and, on the first run,
// creates the user "admin" with a password asked on the terminal or taken
// from SCHOOL_ADMIN_PASSWORD. Usage: school-setup [folder of database.ini]
#include "platform/db/database.h"
#include "program_procedures.h"
#include "shell/mod_main.h"
#include "shell/startup.h"
#include "shell/user_account.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

std::string readHidden(const char* prompt)
{
    std::cout << prompt << std::flush;
    termios old {};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
    if (terminal) {
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        std::cout << '\n';
    }
    return line;
}

QString adminPassword()
{
    const QByteArray fromEnvironment = qgetenv("SCHOOL_ADMIN_PASSWORD");
    if (!fromEnvironment.isEmpty())
        return QString::fromUtf8(fromEnvironment);
    for (;;) {
        const std::string first = readHidden("Password for the user \"admin\": ");
        if (!std::cin)
            return QString();
        if (first.empty()) {
            std::cout << "The password must not be empty.\n";
            continue;
        }
        const std::string second = readHidden("Type it again: ");
        if (first == second)
            return QString::fromStdString(first);
        std::cout << "The two passwords differ; try again.\n";
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    registerProgramProcedures();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath();
    const QString failure = shell::OpenDatabaseFromSettings(folder);
    if (!failure.isEmpty()) {
        std::cerr << failure.toStdString() << '\n';
        return 1;
    }
    try {
        const bool haveAdmin = modMain::gcnMain()
                                   .scalar(QStringLiteral("SELECT uid FROM Users WHERE uName = ?"),
                                           {QStringLiteral("admin")})
                                   .isValid();
        if (!haveAdmin) {
            const QString password = adminPassword();
            if (password.isEmpty()) {
                std::cerr << "No password was given; the user \"admin\" was not created.\n";
                return 1;
            }
            shell::UserAccount::create(QStringLiteral("admin"), password, QStringLiteral("ADMIN"));
            std::cout << "The user \"admin\" has been created.\n";
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    std::cout << "The database is ready.\n";
    return 0;
}
