// Prepares a school database: writes database.ini for a SQLite database
// school.db when the folder has none, applies the schema and, on the first
// run, creates the user "admin" with a password taken from
// SCHOOL_ADMIN_PASSWORD or asked for on the terminal (read once from a script).
// Usage: school-setup [folder of database.ini]
#include "platform/db/database.h"
#include "program_code_references.h"
#include "program_procedures.h"
#include "shell/admin_password.h"
#include "shell/mod_main.h"
#include "shell/orphan_rows_list.h"
#include "shell/settings_file.h"
#include "shell/startup.h"
#include "shell/user_account.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <iostream>
#include <optional>

namespace {

std::optional<QString> adminPassword()
{
    const QByteArray fromEnvironment = qgetenv("SCHOOL_ADMIN_PASSWORD");
    if (fromEnvironment.isEmpty()) {
        shell::StandardPasswordInput input;
        return shell::askAdminPassword(input);
    }
    const QString password = QString::fromUtf8(fromEnvironment);
    if (const QString refusal = shell::adminPasswordRefusal(password); !refusal.isEmpty()) {
        std::cerr << "SCHOOL_ADMIN_PASSWORD: " << refusal.toStdString() << '\n';
        return std::nullopt;
    }
    return password;
}

bool ensureSettingsFile(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("database.ini"));
    if (QFileInfo::exists(path))
        return true;
    QString error;
    if (!shell::SettingsFile::create(path, QStringLiteral("Driver=SQLite;Database=school.db"), &error)) {
        std::cerr << error.toStdString() << '\n';
        return false;
    }
    std::cout << "Wrote " << QDir::toNativeSeparators(path).toStdString() << " for the SQLite database school.db.\n";
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    registerProgramProcedures();
    // Every column naming a list is looked through when the schema is brought up to date.
    registerProgramCodeReferences();
    listRowsNamingNothingAtUpgrades();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath();
    if (!ensureSettingsFile(folder))
        return 1;
    const QString failure = shell::OpenDatabaseFromSettings(folder);
    if (!failure.isEmpty()) {
        std::cerr << failure.toStdString() << '\n';
        return 1;
    }
    int untold = 0;
    try {
        const bool haveAdmin = modMain::gcnMain()
                                   .scalar(QStringLiteral("SELECT uid FROM Users WHERE uName = ?"),
                                           {QStringLiteral("admin")})
                                   .isValid();
        if (!haveAdmin) {
            const auto password = adminPassword();
            if (!password) {
                std::cerr << "The user \"admin\" was not created.\n";
                return 1;
            }
            shell::UserAccount::create(modMain::gcnMain(), QStringLiteral("admin"), *password, QStringLiteral("ADMIN"));
            std::cout << "The user \"admin\" has been created.\n";
        }
        // Told here and left untold: the office is told at the program's first start.
        untold = shell::orphan_rows::untold(modMain::gcnMain());
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    std::cout << "The database is ready.\n";
    if (untold > 0)
        std::cout << shell::orphan_rows::setupNotice(untold).toStdString() << '\n';
    return 0;
}
