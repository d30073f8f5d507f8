/*
 * Switches the shared connection from the run's school to a separate school built for one name,
 * either on an older schema that is then upgraded or on the current one. Both public openers go
 * through openNamed, which empties the place on a name's first use in the process and merely
 * reopens it later. Each keeps a static set of names already made, so generating and filling
 * happen once per name, while the start-up and the reading of the latest year run at each call.
 * The caller's fill runs after modMain::gnYearId is set, since it may read it.
 */
#include "orphan_list/upgraded_school.h"

#include "bench_options.h"
#include "school_data.h"

#include "platform/db/connection_string.h"
#include "platform/db/database.h"
#include "platform/db/migrations.h"
#include "program_code_references.h"
#include "shell/mod_main.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace bench {

namespace {

// Created at first use and deleted with its contents when the process ends; it holds the SQLite
// schools and the copied schema files.
QTemporaryDir& upgradedFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// The shared connection on the school named, made empty when `empty`.
db::Database& openNamed(const QString& name, bool empty)
{
    openSchool();
    db::ConnectionString connection = *db::ConnectionString::parse(modMain::gsConnectString);
    if (connection.driver == db::Driver::SQLite) {
        connection.database = QDir(upgradedFolder().path()).filePath(name + QStringLiteral(".db"));
        if (empty)
            QFile::remove(connection.database);
    }
    db::Database& database = modMain::gcnMain();
    database.close();
    database.open(connection);
    if (connection.driver == db::Driver::PostgreSQL) {
        // The schema name is put into the SQL text and not bound as a value, hence the identifier
        // check.
        const QString schema = db::checkedIdentifier(runOptions().schema + QLatin1Char('_') + name);
        if (empty) {
            database.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
            database.exec(QStringLiteral("CREATE SCHEMA %1").arg(schema));
        }
        // search_path belongs to the session, so a reopened school needs it set again, not just a
        // new one.
        database.exec(QStringLiteral("SET search_path TO %1").arg(schema));
    }
    return database;
}

// The schema files of the release, as it applied them.
QString releaseSchemaFolder(int releaseSchema)
{
    const QString files = QDir(upgradedFolder().path()).filePath(QStringLiteral("schema-%1").arg(releaseSchema));
    if (QDir().mkpath(files) && QDir(files).isEmpty()) {
        const QDir compiledIn(QStringLiteral(":/schema"));
        // The first four characters are the file's number: with releaseSchema 171 a name starting
        // 0171 is copied and one starting 0172 is left out.
        for (const QString& file : compiledIn.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            if (file.left(4).toInt() <= releaseSchema)
                QFile::copy(compiledIn.filePath(file), QDir(files).filePath(file));
    }
    return files;
}

} // namespace

db::Database& openUpgradedSchool(const QString& name, int releaseSchema, const std::function<void(db::Database&)>& fill)
{
    static QSet<QString> made;
    const bool making = !made.contains(name);
    db::Database& database = openNamed(name, making);
    if (making) {
        db::MigrationRunner(database, releaseSchemaFolder(releaseSchema)).applyAll();
        // The server samples the old school once, before the upgrade, and
        // not again while the run times what the upgrade left.
        if (database.driver() == db::Driver::PostgreSQL)
            database.exec(QStringLiteral(
                "DO $$ DECLARE t record; BEGIN FOR t IN SELECT tablename FROM pg_tables WHERE schemaname = "
                "current_schema() LOOP EXECUTE format('ALTER TABLE %I SET (autovacuum_enabled = false)', "
                "t.tablename); END LOOP; END $$"));
        generateSchool(database, schoolSize());
        modMain::gnYearId = database.scalar(QStringLiteral("SELECT max(nYearID) FROM AcademicYear")).toInt();
        fill(database);
        db::gatherStatistics(database);
        // Noted last, so a school whose making threw is emptied and made again at the next call.
        made.insert(name);
    }
    // The start's upgrade lists the rows naming deleted entries, as the program's does.
    listRowsNamingNothingAtUpgrades();
    db::MigrationRunner(database).startUp();
    db::MigrationRunner::setUpgradeStep({});
    modMain::gnYearId = database.scalar(QStringLiteral("SELECT max(nYearID) FROM AcademicYear")).toInt();
    return database;
}

db::Database& openSchoolOfItsOwn(const QString& name, const std::function<void(db::Database&)>& fill)
{
    static QSet<QString> made;
    // The prefix keeps these schools apart from an upgraded school of the same name.
    const QString own = QStringLiteral("own_") + name;
    const bool making = !made.contains(own);
    db::Database& database = openNamed(own, making);
    db::MigrationRunner(database).startUp();
    modMain::gnYearId = database.scalar(QStringLiteral("SELECT COALESCE(max(nYearID), 0) FROM AcademicYear")).toInt();
    if (making) {
        generateSchool(database, schoolSize());
        modMain::gnYearId = database.scalar(QStringLiteral("SELECT max(nYearID) FROM AcademicYear")).toInt();
        // Sampled before fill here, so the statistics do not count the rows fill adds.
        db::gatherStatistics(database);
        fill(database);
        made.insert(own);
    }
    return database;
}

void leaveUpgradedSchool()
{
    modMain::gcnMain().close();
}

} // namespace bench
