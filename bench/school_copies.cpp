#include "school_copies.h"

#include "school_data.h"

#include "platform/db/database.h"
#include "platform/db/migrations.h"
#include "platform/db/server_copies.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace bench {

namespace {

// The schema the generated school has in its database, renamed in each copy.
const QString kGeneratedSchema = QStringLiteral("generated_school");

// The databases of the benchmarks begin with the name of the server database
// given, so that several developers can share a server.
QString serverPrefix(const db::ConnectionString& server)
{
    return server.database.isEmpty() ? QString() : db::checkedIdentifier(server.database.toLower()) + QLatin1Char('_');
}

QString generatedPrefix(const db::ConnectionString& server)
{
    return serverPrefix(server) + QStringLiteral("bench_school_");
}

// Named by the schema files, the program that generates it (as built) and the
// school's size: a change to any of them makes a new one.
QString generatedName(const db::ConnectionString& server, const SchoolSize& size)
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    const QDir folder(QStringLiteral(":/schema"));
    for (const QString& file : folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile source(folder.filePath(file));
        if (!source.open(QIODevice::ReadOnly))
            qFatal("Cannot read the schema file %s", qPrintable(file));
        digest.addData(file.toUtf8());
        digest.addData(source.readAll());
    }
    const QFileInfo program(QCoreApplication::applicationFilePath());
    for (const qint64 figure : {program.size(), program.lastModified().toMSecsSinceEpoch(), qint64(size.years),
                                qint64(size.userTypes), qint64(size.users), qint64(size.classes),
                                qint64(size.divisionsPerClass), qint64(size.students), qint64(size.staff),
                                qint64(size.items)})
        digest.addData(QByteArray::number(figure) + ' ');
    return generatedPrefix(server) + QString::fromLatin1(digest.result().toHex().left(16));
}

// Generated schools of other builds or sizes that nobody uses now.
void dropOtherGenerated(db::Database& maintenance, const db::ConnectionString& server, const QString& kept)
{
    const QStringList others = maintenance.firstColumnTexts(
        QStringLiteral("SELECT datname FROM pg_database WHERE starts_with(datname, ?) AND datname <> ?"),
        {generatedPrefix(server), kept});
    for (const QString& other : others) {
        try {
            maintenance.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db::checkedIdentifier(other)));
        } catch (const db::DbError&) {
            // Another program is copying it or working in it.
        }
    }
}

} // namespace

QString copiedSchool(const db::ConnectionString& server, const QString& schema, const SchoolSize& size)
{
    db::Database maintenance;
    maintenance.open(server);
    const QString generated = generatedName(server, size);
    db::makeDatabaseOnce(maintenance, server, generated, [&](const db::ConnectionString& target) {
        dropOtherGenerated(maintenance, server, generated + QStringLiteral("_building"));
        db::Database builder;
        builder.open(target);
        builder.exec(QStringLiteral("CREATE SCHEMA %1").arg(kGeneratedSchema));
        builder.exec(QStringLiteral("SET search_path TO %1").arg(kGeneratedSchema));
        db::MigrationRunner(builder).applyAll();
        generateSchool(builder, size);
        // The copies take the statistics with the tables.
        db::gatherStatistics(builder);
    });
    const QString own = serverPrefix(server) + db::checkedIdentifier(schema.toLower());
    db::copyDatabase(maintenance, generated, own);
    db::ConnectionString copy = server;
    copy.database = own;
    db::Database renamer;
    renamer.open(copy);
    renamer.exec(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(kGeneratedSchema, schema));
    return own;
}

} // namespace bench
