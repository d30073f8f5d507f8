#pragma once

#include "platform/db/db_error.h"

#include <QString>
#include <QStringList>

namespace db {

class Database;

// The schema files and the database disagree in a way the program must not
// paper over: a landed file was edited, or a new file sorts below one already
// applied. The description names the file.
class SchemaRefused : public DbError {
public:
    explicit SchemaRefused(const QString& description) : DbError(Kind::Other, 0, description) {}
};

// Applies the numbered schema files (NNNN_<owner>_<what>.sql) that the
// database has not seen yet, each in one transaction, recording each in
// SchemaVersion with the SHA-256 of its bytes. Running it again applies
// nothing. A landed file is never edited and a new file takes a number above
// the highest one, so before applying anything the runner refuses (throwing
// SchemaRefused) a landed file whose bytes changed and a pending file that
// sorts below the newest applied one.
class MigrationRunner {
public:
    explicit MigrationRunner(Database& database, QString directory = QStringLiteral(":/schema"));

    QStringList available() const;
    QStringList applied();
    QStringList pending();
    // Returns the number of files applied.
    int applyAll();

    // Splits a file into statements at semicolons outside quotes and comments.
    static QStringList splitStatements(const QString& sql);

private:
    void ensureVersionTable();
    QByteArray contents(const QString& file) const;
    QString checksum(const QString& file) const;
    // Databases set up before checksums were kept get them recorded from the
    // files as they stand now.
    void recordMissingChecksums();
    // The schema files applied, once nothing disagrees.
    QStringList refuseDisagreements();

    Database& m_database;
    QString m_directory;
};

} // namespace db
