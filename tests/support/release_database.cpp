/*
 * Rebuilds the shared connection's database as it stood at a chosen schema file. It reopens the
 * connection on the test database, empties the schema on PostgreSQL, copies the wanted migration
 * files out of the program's resources and runs the migrations from that copy.
 */
#include "support/release_database.h"

#include "platform/db/database.h"
#include "platform/db/migrations.h"
#include "shell/mod_main.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>

namespace testsupport {

void openReleaseDatabase(const QString& folder, const QString& schema, int newestFile)
{
    db::Database& database = modMain::gcnMain();
    db::ConnectionString connection = testConnection();
    if (connection.driver == db::Driver::SQLite)
        connection.database = QDir(folder).filePath(QStringLiteral("school.db"));
    database.close();
    database.open(connection);
    if (database.driver() == db::Driver::PostgreSQL) {
        const QString name = db::checkedIdentifier(schema);
        database.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(name));
        database.exec(QStringLiteral("CREATE SCHEMA %1").arg(name));
        // Makes the new schema current, so the unqualified names in the migrations land there.
        database.exec(QStringLiteral("SET search_path TO %1").arg(name));
    }
    const QString files = QDir(folder).filePath(QStringLiteral("schema"));
    QDir().mkpath(files);
    const QDir compiledIn(QStringLiteral(":/schema"));
    // The first four characters are the file's number: "0012_x.sql" counts as 12 and is copied
    // when newestFile is 12 or more.
    for (const QString& file : compiledIn.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        if (file.left(4).toInt() <= newestFile)
            QFile::copy(compiledIn.filePath(file), QDir(files).filePath(file));
    db::MigrationRunner(database, files).applyAll();
}

} // namespace testsupport
