#pragma once

// The checks over the program's sources walk a tree of files and plant small
// files of their own in a temporary tree to show what they find.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <functional>

namespace testsupport {

// Every .cpp and .h file under `root`, with its path, its path relative to
// root and its text.
inline void forEachSourceFile(const QString& root,
                              const std::function<void(const QString& path, const QString& relative, const QString& text)>& visit)
{
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        visit(path, QDir(root).relativeFilePath(path), QString::fromUtf8(file.readAll()));
    }
}

// Every line `linesOf` finds in the files under `root` that `keep` takes, as
// "file:line: text" with the file relative to root, sorted.
inline QStringList sourceLinesFound(
    const QString& root, const std::function<bool(const QString& path, const QString& relative, const QString& text)>& keep,
    const std::function<QStringList(const QString& text)>& linesOf)
{
    QStringList found;
    forEachSourceFile(root, [&](const QString& path, const QString& relative, const QString& text) {
        if (!keep(path, relative, text))
            return;
        for (const QString& line : linesOf(text))
            found << relative + QLatin1Char(':') + line;
    });
    found.sort();
    return found;
}

// A planted source file, its folders made as needed.
inline void writeSourceFile(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

} // namespace testsupport
