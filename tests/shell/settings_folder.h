#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace shelltest {

// Writes the database.ini of a program folder with exactly these bytes, as
// start-up reads it; false when the file cannot be written.
inline bool writeSettingsFile(const QString& folder, const QByteArray& text)
{
    QFile file(QDir(folder).filePath(QStringLiteral("database.ini")));
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace shelltest
