#pragma once

#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace db {

// The database and everything written beside it hold password hashes and
// pupils' records: while an instance lives, files this process creates get
// no access for other users of the computer (owner and group keep theirs).
class PrivateFileCreation {
public:
    PrivateFileCreation();
    ~PrivateFileCreation();
    PrivateFileCreation(const PrivateFileCreation&) = delete;
    PrivateFileCreation& operator=(const PrivateFileCreation&) = delete;

private:
    mode_t m_previous;
};

// Takes away the access of other users from a file this user owns; a file
// that is missing or owned by another account is left as it is.
void withholdFromOthers(const QString& path);

// The files SQLite writes beside a database file while it is in use.
QStringList sqliteCompanionFiles(const QString& databaseFile);

// Why this user cannot write the SQLite database file and the companions it
// needs beside it, or an empty text when the file system allows it.
QString sqliteFileWriteRefusal(const QString& databaseFile);

} // namespace db
