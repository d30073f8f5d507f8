#pragma once

#include "platform/db/connection_string.h"
#include "platform/db/db_error.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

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
// database has not seen yet, recording each in SchemaVersion with the SHA-256
// of its bytes. Running it again applies nothing. A landed file is never
// edited and a new file takes a number above the highest one, so before
// applying anything the runner refuses (throwing SchemaRefused) a landed file
// whose bytes changed and a pending file that sorts below the newest applied
// one.
//
// An upgrade is one step: the pending files and everything the runner writes
// around them (the database functions, the checksums, SQLite's length
// triggers set aside and made again, the kept column lengths, the program's
// own upgrade step, then the planner's statistics of every table the upgrade
// changed: UpgradeStatistics) go in one transaction, which begins by locking
// SchemaVersion. A school is left at the old version or the new whatever stops
// the upgrade (a failing statement, a lost connection, a killed program), and
// a second workstation starting meanwhile waits, then finds the schema current.
class MigrationRunner {
public:
    explicit MigrationRunner(Database& database, QString directory = QStringLiteral(":/schema"));

    // The program's own work of an upgrade (a look over the upgraded data,
    // say): run inside the upgrade's transaction after the last schema file
    // and the column lengths, whenever at least one file was applied; what it
    // throws rolls the whole upgrade back and reaches the caller. One for the
    // program, set at its start; an empty function sets none.
    using UpgradeStep = std::function<void(Database&)>;
    static void setUpgradeStep(UpgradeStep step);

    QStringList available() const;
    QStringList applied();
    QStringList pending();
    // Returns the number of files applied.
    int applyAll();

    // A program's start on its database: a database this connection cannot
    // write is refused (NotWritable), and the schema is brought up to date as
    // applyAll does. A schema that is current, with column lengths kept for
    // its newest file, is seen with the user's right to write (and on SQLite
    // the kept lengths) in one statement; the write probe, the database
    // functions and the schema files are left alone then (a change of a
    // database function comes with a schema file of its own, which brings the
    // start this way). Lengths kept for an older file than the newest applied
    // (an upgrade of an earlier release stopped before keeping them) are
    // worked out again, with SQLite's triggers, as an upgrade does.
    // Returns the number of files applied.
    int startUp();

    // Everything that shapes a database this runner migrates on `driver`, as
    // text: the runner's own tables, the database functions it creates, the
    // statements of each schema file in `directory` as the dialect writes
    // them, and SQLite's length triggers (columnLengthsSql). Programs that give
    // the same texts leave the same schema, so the tests name the databases
    // they migrate once and copy after it.
    static QStringList shapingSql(Driver driver, const QString& directory = QStringLiteral(":/schema"));

    // Splits a file into statements at semicolons outside quotes and comments.
    static QStringList splitStatements(const QString& sql);

private:
    // What SchemaVersion holds: the files applied and whether the column
    // lengths kept follow the newest of them.
    struct AppliedFiles {
        QStringList files;
        QString newest;
        bool lengthsKept = false;
    };

    void ensureVersionTable();
    QByteArray contents(const QString& file) const;
    QString checksum(const QString& file) const;
    // Databases set up before checksums were kept get them recorded from the
    // files as they stand now.
    void recordMissingChecksums();
    // The schema files applied, once nothing disagrees.
    AppliedFiles refuseDisagreements();
    // The body of applyAll's one transaction: returns the number of files applied.
    int upgrade();
    // Marks the newest file's row as the one the kept column lengths follow.
    void markColumnLengthsKept(const QString& newest);
    // Whether every schema file is applied as it stands, with column lengths
    // kept for the newest, read with the connection's right to write and,
    // unless keptLengths is null, the kept column lengths (the row
    // useRecordedColumnLengths takes) in one statement; false, having read
    // nothing, where the version table is missing or older or (when asked
    // for) no column lengths were kept.
    bool isCurrent(QString* newest, WriteRights* rights, QVariantList* keptLengths);

    Database& m_database;
    QString m_directory;
};

} // namespace db
