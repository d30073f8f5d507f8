#pragma once

#include <QString>
#include <optional>

namespace db {

enum class Driver { SQLite, PostgreSQL };

// A connection string of the form
//   Driver=SQLite;Database=school.db
//   Driver=PostgreSQL;Server=host;Port=5432;Database=school;User ID=me;Password=secret
// Keys are matched without regard to case; values are trimmed.
struct ConnectionString {
    Driver driver = Driver::SQLite;
    QString database;
    QString server;
    int port = 0;
    QString user;
    QString password;

    static std::optional<ConnectionString> parse(const QString& text, QString* error = nullptr);
};

} // namespace db
