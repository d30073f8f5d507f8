/*
 * Turns header-and-value text into a SettingsFile and writes a first settings file. read loads the
 * whole file as UTF-8 and hands it to parse, which reports trouble only through its error text;
 * read turns such a text into an empty result. create writes two of the headers in the form parse
 * understands.
 */
#include "shell/settings_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace shell {

SettingsFile SettingsFile::parse(const QString& text, QString* error)
{
    SettingsFile result;
    // A line ends with CR LF, LF or a CR alone.
    QString normalized = text;
    // CR LF has to be folded before the lone CRs; the other way round it would become two line
    // ends and put an empty line between a header and its value.
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normalized.split(QLatin1Char('\n'));
    // Text ending in a line end splits into one extra empty piece. With it dropped, "[PWD]" and
    // one line end count as a missing value, while "[PWD]" followed by an empty line gives an
    // empty value.
    if (!lines.isEmpty() && lines.last().isEmpty() && normalized.endsWith(QLatin1Char('\n')))
        lines.removeLast();

    // A value is consumed together with its header, so a value line reading "[DSN]" is not taken
    // for a header.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString header = lines.at(i).toUpper();
        QString* target = nullptr;
        if (header == QLatin1String("[CONNSTR]"))
            target = &result.connStr;
        else if (header == QLatin1String("[DSN]"))
            target = &result.dsn;
        else if (header == QLatin1String("[DATABASE]"))
            target = &result.database;
        else if (header == QLatin1String("[SERVER NAME]"))
            target = &result.serverName;
        else if (header == QLatin1String("[USERID]"))
            target = &result.userId;
        else if (header == QLatin1String("[PWD]"))
            target = &result.password;
        else if (header == QLatin1String("[CALCULATOR]"))
            target = &result.calculator;
        else if (header == QLatin1String("[PAYROLL]"))
            target = &result.payroll;
        if (!target)
            continue;
        // The values gathered so far still go back, so only error tells the caller that one is
        // missing.
        if (i + 1 >= lines.size()) {
            if (error)
                *error = QStringLiteral("The header %1 is the last line of the settings file; its value is missing.")
                             .arg(lines.at(i));
            return result;
        }
        *target = lines.at(++i);
    }
    return result;
}

std::optional<SettingsFile> SettingsFile::read(const QString& path, QString* error)
{
    QFile file(path);
    // A few lines: read straight, without a read-ahead buffer.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = QStringLiteral("The settings file %1 cannot be opened: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QString parseError;
    SettingsFile settings = parse(QString::fromUtf8(file.readAll()), &parseError);
    // parse hands back a SettingsFile even on failure, so the text decides; it is kept locally
    // because error may be null.
    if (!parseError.isEmpty()) {
        if (error)
            *error = parseError;
        return std::nullopt;
    }
    return settings;
}

bool SettingsFile::create(const QString& path, const QString& connStr, QString* error)
{
    QFile file(path);
    // The permissions are part of the creation, so the file does not exist with wider ones even
    // before its text is written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup)) {
        if (error)
            *error = QStringLiteral("The settings file %1 cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    const QString text = QStringLiteral("[CONNSTR]\r\n%1\r\n[DSN]\r\n%1\r\n").arg(connStr);
    // The flush brings out write errors that buffering would hide. The partial file is then
    // removed, as NewOnly would refuse the next attempt while it exists.
    if (file.write(text.toUtf8()) < 0 || !file.flush()) {
        if (error)
            *error = QStringLiteral("The settings file %1 cannot be written: %2").arg(path, file.errorString());
        file.remove();
        return false;
    }
    return true;
}

} // namespace shell
