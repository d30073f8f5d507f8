#pragma once

#include <QString>
#include <optional>

namespace shell {

// The values of database.ini. A header line is one of the eight headers in any
// letter case with nothing else on the line; the line after it is its value,
// taken as it stands. Other lines are skipped; the last of repeated headers wins.
struct SettingsFile {
    QString connStr;
    QString dsn;
    QString database;
    QString serverName;
    QString userId;
    QString password;
    // Optional: the calculator's command line (see Tools::OpenCalculator).
    QString calculator;
    // Optional: the connection string of the payroll database that Update Employee reads.
    QString payroll;

    static SettingsFile parse(const QString& text, QString* error);
    // Reads the file; on failure returns nothing and says why in error.
    static std::optional<SettingsFile> read(const QString& path, QString* error);
    // Writes a new file naming one database for the program and its reports.
    // It can hold the server's password, so other users of the computer get
    // no access to it. Refuses to replace an existing file.
    static bool create(const QString& path, const QString& connStr, QString* error);
};

} // namespace shell
