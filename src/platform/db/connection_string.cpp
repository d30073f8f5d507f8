/*
 * Reads a "key=value;key=value" text part by part into a ConnectionString, stopping at the first
 * part it cannot accept and looking for the required Driver and Database only after the last.
 */
#include "platform/db/connection_string.h"

#include <QStringList>

namespace db {

std::optional<ConnectionString> ConnectionString::parse(const QString& text, QString* error)
{
    // `error` is written only on failure, so a caller's text stays as it was when parsing
    // succeeds.
    auto fail = [error](const QString& why) -> std::optional<ConnectionString> {
        if (error)
            *error = why;
        return std::nullopt;
    };

    ConnectionString result;
    // The driver field starts out as SQLite, so the result alone cannot show whether a Driver was
    // given.
    bool haveDriver = false;
    const QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // SkipEmptyParts drops only parts of no length; the blank left after "Database=school.db;
        // " is passed over here.
        if (part.trimmed().isEmpty())
            continue;
        // The first '=' divides the part, so "Password=a=b" gives the value "a=b"; a ';' always
        // ends a value.
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            return fail(QStringLiteral("The connection string part \"%1\" has no '='.").arg(part.trimmed()));
        const QString key = part.left(eq).trimmed().toLower();
        const QString value = part.mid(eq + 1).trimmed();
        if (key == QLatin1String("driver")) {
            if (value.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0)
                result.driver = Driver::SQLite;
            else if (value.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0)
                result.driver = Driver::PostgreSQL;
            else
                return fail(QStringLiteral("Unknown database driver \"%1\".").arg(value));
            haveDriver = true;
        } else if (key == QLatin1String("database")) {
            result.database = value;
        } else if (key == QLatin1String("server")) {
            result.server = value;
        } else if (key == QLatin1String("port")) {
            bool ok = false;
            result.port = value.toInt(&ok);
            // Without a Port setting the port stays 0, which cannot be written out: "Port=0" is
            // refused.
            if (!ok || result.port <= 0 || result.port > 65535)
                return fail(QStringLiteral("The port \"%1\" is not a port number.").arg(value));
        } else if (key == QLatin1String("user id") || key == QLatin1String("user")) {
            result.user = value;
        } else if (key == QLatin1String("password")) {
            result.password = value;
        } else {
            return fail(QStringLiteral("Unknown connection setting \"%1\".").arg(part.left(eq).trimmed()));
        }
    }
    if (!haveDriver)
        return fail(QStringLiteral("The connection string names no Driver."));
    if (result.database.isEmpty())
        return fail(QStringLiteral("The connection string names no Database."));
    return result;
}

} // namespace db
