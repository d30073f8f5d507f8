#pragma once

#include "platform/db/db_error.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {

class Database;
struct WriteRights;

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

    // A program's start on its database: a database this connection cannot
    // write is refused (NotWritable), and the schema is brought up to date as
    // applyAll does. A schema that is current is seen, with the user's right
    // to write and the column lengths kept for it, in one statement; the write probe, the database functions and
    // the schema files are left alone then (a change of a database function
    // comes with a schema file of its own, which brings the start this way).
    // Returns the number of files applied.
    int startUp();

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
    // Whether every schema file is applied as it stands, read with the
    // connection's right to write and, unless keptLengths is null, the kept
    // column lengths (the row useRecordedColumnLengths takes) in one
    // statement; false, having read nothing, where the version table is
    // missing or older or (when asked for) no column lengths were kept.
    bool isCurrent(QString* newest, WriteRights* rights, QVariantList* keptLengths);

    Database& m_database;
    QString m_directory;
};

} // namespace db
