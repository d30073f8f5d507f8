/*
 * Keeps other users of the computer away from database files and tells beforehand why SQLite could
 * not write. New files are covered by the process's umask, existing ones by changing their mode.
 */
#include "platform/db/file_access.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

// Asked with the effective user's rights, which are the ones the program's
// own opening of the file gets.
bool mayWrite(const QString& path)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

} // namespace

// umask gives the old mask only while setting a new one, hence the two calls: 022 becomes 027. The
// mask belongs to the whole process, so nested instances must end in reverse order.
PrivateFileCreation::PrivateFileCreation() : m_previous(::umask(0))
{
    ::umask(m_previous | S_IRWXO);
}

PrivateFileCreation::~PrivateFileCreation()
{
    ::umask(m_previous);
}

void withholdFromOthers(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0 || status.st_uid != ::geteuid())
        return;
    // 07770 clears the others' bits and the file type that st_mode also carries: 0644 becomes
    // 0640.
    if ((status.st_mode & S_IRWXO) != 0)
        ::chmod(name.constData(), status.st_mode & 07770);
}

QStringList sqliteCompanionFiles(const QString& databaseFile)
{
    return {databaseFile + QStringLiteral("-wal"), databaseFile + QStringLiteral("-shm"),
            databaseFile + QStringLiteral("-journal")};
}

QString sqliteFileWriteRefusal(const QString& databaseFile)
{
    const QFileInfo file(databaseFile);
    // A missing file is no refusal here; the folder check below decides whether it can be made.
    if (file.exists() && !mayWrite(file.absoluteFilePath()))
        return QStringLiteral("the file is read-only for this user.");
    for (const QString& companion : sqliteCompanionFiles(file.absoluteFilePath()))
        if (QFileInfo::exists(companion) && !mayWrite(companion))
            return QStringLiteral("the file %1 beside it is read-only for this user.").arg(companion);
    // A save writes a -wal or -journal file beside the database first.
    const QString folder = file.absolutePath();
    if (!mayWrite(folder))
        return QStringLiteral("its folder %1 is read-only for this user, so the files that keep each save "
                              "whole (-wal, -shm, -journal) cannot be made there.")
            .arg(QDir::toNativeSeparators(folder));
    return QString();
}

} // namespace db
