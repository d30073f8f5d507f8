#include "support/test_support.h"

#include "platform/db/connection_string.h"
#include "platform/db/database.h"
#include "platform/db/migrations.h"
#include "platform/db/server_copies.h"
#include "platform/db/sqlite_copy.h"
#include "platform/db/transaction.h"
#include "platform/ui/modal.h"
#include "program_procedures.h"
#include "program_windows.h"
#include "shell/mod_main.h"
#include "shell/password.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QTest>
#include <QDialog>
#include <QRegularExpression>
#include <QMultiHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QAbstractSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <stdexcept>

namespace testsupport {

namespace {

QString testConnectionText()
{
    const QByteArray value = qgetenv("SCHOOL_TEST_DB");
    return value.isEmpty() ? QStringLiteral("Driver=SQLite;Database=:memory:") : QString::fromUtf8(value);
}

// The SQLite file that resetSharedDatabase made, while the tests use one.
QString& sharedFile()
{
    static QString file;
    return file;
}

// Each test program works in a database and schema of its own, so the programs
// can run side by side and the server's catalogue a program reads stays small.
QString schemaName()
{
    QString name = QCoreApplication::applicationName().toLower();
    name.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    return QStringLiteral("t_") + name;
}

const QString kTemplateSchema = QStringLiteral("t_template");

// Migrated databases are made once per set of schema files: the name carries a
// digest of the files, so a changed or added file makes a new one.
QString templateDatabaseName()
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    const QDir folder(QStringLiteral(":/schema"));
    for (const QString& file : folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile source(folder.filePath(file));
        if (!source.open(QIODevice::ReadOnly))
            throw std::runtime_error("Cannot read the schema file " + file.toStdString());
        digest.addData(file.toUtf8());
        digest.addData(source.readAll());
    }
    return QStringLiteral("school_template_") + QString::fromLatin1(digest.result().toHex().left(16));
}

void keepTemplateSeed(db::Database& builder);

// A database migrated once for every test program on the server, built by the
// first program that needs it while the others wait for it.
QString templateDatabase(db::Database& maintenance, const db::ConnectionString& server)
{
    const QString name = templateDatabaseName();
    db::makeDatabaseOnce(maintenance, server, name, [](const db::ConnectionString& target) {
        db::Database builder;
        builder.open(target);
        builder.exec(QStringLiteral("CREATE SCHEMA %1").arg(kTemplateSchema));
        builder.exec(QStringLiteral("SET search_path TO %1").arg(kTemplateSchema));
        db::MigrationRunner(builder).applyAll();
        keepTemplateSeed(builder);
    });
    return name;
}

// Set while the program's database is the copy just made, which no test has used yet.
bool& copyUntouched()
{
    static bool untouched = false;
    return untouched;
}

// The test program's own database on the server SCHOOL_TEST_DB names: a copy
// of the migrated one, made on first use.
// Named after the test; a server database other than school_test (a developer's
// own, while another runs the suite on the same server) prefixes the name.
QString programDatabaseName(const db::ConnectionString& server)
{
    if (server.database.isEmpty() || server.database == QLatin1String("school_test"))
        return schemaName();
    return db::checkedIdentifier(server.database.toLower()) + QLatin1Char('_') + schemaName();
}

QString programDatabase(const db::ConnectionString& server)
{
    static QString made;
    if (made.isEmpty()) {
        const QString name = programDatabaseName(server);
        db::Database maintenance;
        maintenance.open(server);
        const QString source = templateDatabase(maintenance, server);
        db::copyDatabase(maintenance, source, name);
        db::ConnectionString own = server;
        own.database = name;
        db::Database copy;
        copy.open(own);
        copy.exec(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(kTemplateSchema, schemaName()));
        const QString templateSeed = kTemplateSchema + QStringLiteral("_seed");
        if (copy.scalar(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"), {templateSeed}).isValid())
            copy.exec(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2_seed").arg(templateSeed, schemaName()));
        made = name;
        copyUntouched() = true;
    }
    return made;
}

} // namespace

db::ConnectionString testConnection()
{
    QString error;
    auto connection = db::ConnectionString::parse(testConnectionText(), &error);
    if (!connection)
        throw std::runtime_error(error.toStdString());
    if (connection->driver == db::Driver::SQLite && !sharedFile().isEmpty())
        connection->database = sharedFile();
    if (connection->driver == db::Driver::PostgreSQL)
        connection->database = programDatabase(*connection);
    return *connection;
}

namespace {

void useOwnSchema(db::Database& database, bool recreate)
{
    if (database.driver() != db::Driver::PostgreSQL)
        return;
    if (recreate) {
        database.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schemaName()));
        database.exec(QStringLiteral("CREATE SCHEMA %1").arg(schemaName()));
    }
    database.exec(QStringLiteral("SET search_path TO %1").arg(schemaName()));
}

// The migrated schema as it stood right after migrating, kept for the rest of
// the program so that each test starts from a copy instead of migrating again.
struct MigratedTemplate {
    // SQLite: a migrated in-memory database, copied page by page.
    std::unique_ptr<db::Database> sqlite;
    // PostgreSQL: the tables with seed rows (kept in a schema beside the
    // test's own), the sequences' positions and a fingerprint of the schema's shape.
    QStringList seededTables;
    QStringList seedHashes;
    // For each table, the tables whose references to it make TRUNCATE ... CASCADE empty them too.
    QMultiHash<QString, QString> referencedBy;
    QList<std::pair<QString, QVariant>> sequences;
    QString shape;
    // Objects made later have larger ids: those a test added itself.
    qlonglong lastObjectId = 0;
};

MigratedTemplate& migratedTemplate()
{
    static MigratedTemplate kept;
    return kept;
}

QString seedSchemaName()
{
    return schemaName() + QStringLiteral("_seed");
}

QStringList column(db::Database& database, const QString& sql, const QVariantList& params = {})
{
    QStringList values;
    QSqlQuery query = database.exec(sql, params);
    while (query.next())
        values << query.value(0).toString();
    return values;
}

// Tables, columns, types, keys, triggers and functions of the test's schema:
// a test that changed any of them (a migration test, say) leaves a schema that
// only migrating again puts right.
QString schemaShape(db::Database& database)
{
    // Relations by id and name; every other catalogue row by the transaction
    // that last wrote it, since a renamed column or a replaced function keeps its id.
    return database
        .scalar(QStringLiteral(
                    "SELECT (SELECT count(*) || ':' || coalesce(sum(c.oid::bigint + hashtext(c.relname)), 0) "
                    "        FROM pg_class c WHERE c.relnamespace = n.oid) || '/' || "
                    "       (SELECT count(*) || ':' || coalesce(sum(a.xmin::text::bigint), 0) "
                    "        FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid WHERE c.relnamespace = n.oid) || '/' || "
                    "       (SELECT count(*) || ':' || coalesce(sum(d.xmin::text::bigint), 0) "
                    "        FROM pg_attrdef d JOIN pg_class c ON c.oid = d.adrelid WHERE c.relnamespace = n.oid) || '/' || "
                    "       (SELECT count(*) || ':' || coalesce(sum(k.xmin::text::bigint), 0) FROM pg_constraint k "
                    "        WHERE k.connamespace = n.oid) || '/' || "
                    "       (SELECT count(*) || ':' || coalesce(sum(t.xmin::text::bigint), 0) FROM pg_trigger t "
                    "        JOIN pg_class c ON c.oid = t.tgrelid WHERE c.relnamespace = n.oid) || '/' || "
                    "       (SELECT count(*) || ':' || coalesce(sum(r.xmin::text::bigint), 0) FROM pg_rewrite r "
                    "        JOIN pg_class c ON c.oid = r.ev_class WHERE c.relnamespace = n.oid) || '/' || "
                    "       (SELECT count(*) || ':' || coalesce(sum(p.xmin::text::bigint), 0) FROM pg_proc p "
                    "        WHERE p.pronamespace = n.oid) "
                    "FROM pg_namespace n WHERE n.nspname = ?"),
                {schemaName()})
        .toString();
}

QString joinedNames(const QStringList& tables)
{
    QStringList names;
    for (const QString& table : tables)
        names << db::checkedIdentifier(table);
    return names.join(QStringLiteral(", "));
}

// The tables of the test's schema that hold pages: every table with rows, and
// those emptied by a delete since the last restore. Cheaper than asking each table.
QStringList tablesWithPages(db::Database& database)
{
    return column(database,
                  QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                 "WHERE n.nspname = ? AND c.relkind = 'r' AND pg_relation_size(c.oid) > 0"),
                  {schemaName()});
}

// A digest of each seeded table's rows, in the order of seededTables.
QStringList seedHashes(db::Database& database, const QStringList& seededTables)
{
    QStringList digests;
    for (const QString& table : seededTables)
        digests << QStringLiteral("SELECT md5(coalesce(string_agg(x::text, ',' ORDER BY x::text), '')) FROM %1 x")
                       .arg(db::checkedIdentifier(table));
    return digests.isEmpty() ? QStringList() : column(database, digests.join(QStringLiteral(" UNION ALL ")));
}

// The tables of `schema` that hold rows right after migrating, with a digest of
// each, the references between its tables and its sequences' positions; the
// seeded tables' rows are copied into the schema <schema>_seed beside it.
void keepSeedRows(db::Database& database, const QString& schema, MigratedTemplate& kept)
{
    const QString seed = schema + QStringLiteral("_seed");
    const QStringList tables = column(database,
                         QStringLiteral("SELECT table_name FROM information_schema.tables "
                                        "WHERE table_schema = ? AND table_type = 'BASE TABLE' ORDER BY table_name"),
                         {schema});
    QStringList nonEmpty;
    for (const QString& table : tables)
        nonEmpty << QStringLiteral("SELECT '%1' WHERE EXISTS (SELECT 1 FROM %1)").arg(db::checkedIdentifier(table));
    kept.seededTables = nonEmpty.isEmpty() ? QStringList() : column(database, nonEmpty.join(QStringLiteral(" UNION ALL ")));
    kept.seedHashes = seedHashes(database, kept.seededTables);
    kept.referencedBy.clear();
    QSqlQuery references = database.exec(
        QStringLiteral("SELECT target.relname, source.relname FROM pg_constraint k "
                       "JOIN pg_class target ON target.oid = k.confrelid JOIN pg_class source ON source.oid = k.conrelid "
                       "JOIN pg_namespace n ON n.oid = k.connamespace WHERE k.contype = 'f' AND n.nspname = ?"),
        {schema});
    while (references.next())
        kept.referencedBy.insert(references.value(0).toString(), references.value(1).toString());
    database.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(seed));
    database.exec(QStringLiteral("CREATE SCHEMA %1").arg(seed));
    for (const QString& table : kept.seededTables)
        database.exec(QStringLiteral("CREATE TABLE %1.%2 AS SELECT * FROM %2").arg(seed, table));
    kept.sequences.clear();
    QSqlQuery sequences = database.exec(
        QStringLiteral("SELECT sequencename, last_value FROM pg_sequences WHERE schemaname = ?"), {schema});
    while (sequences.next())
        kept.sequences.append({sequences.value(0).toString(), sequences.value(1)});
}

// What keepSeedRows found, stored in the seed schema, so that each copy of the
// template database reads it instead of finding it again.
const QString kSeedFacts = QStringLiteral("kept_seed_facts");

void storeSeedFacts(db::Database& database, const QString& seed, const MigratedTemplate& kept)
{
    database.exec(QStringLiteral("CREATE TABLE %1.%2 (position INTEGER, kind TEXT, name TEXT, value TEXT)").arg(seed, kSeedFacts));
    const QString insert = QStringLiteral("INSERT INTO %1.%2 (position, kind, name, value) VALUES (?, ?, ?, ?)").arg(seed, kSeedFacts);
    for (int i = 0; i < kept.seededTables.size(); ++i)
        database.exec(insert, {i, QStringLiteral("seeded"), kept.seededTables.at(i), kept.seedHashes.value(i)});
    for (auto it = kept.referencedBy.cbegin(); it != kept.referencedBy.cend(); ++it)
        database.exec(insert, {0, QStringLiteral("reference"), it.key(), it.value()});
    for (int i = 0; i < int(kept.sequences.size()); ++i)
        database.exec(insert, {i, QStringLiteral("sequence"), kept.sequences.at(i).first,
                               kept.sequences.at(i).second.isNull() ? QVariant() : kept.sequences.at(i).second.toString()});
}

// False when the copy holds no stored facts, or its tables no longer hold what
// the facts say (the migrations' check wrote a row).
bool loadSeedFacts(db::Database& database, const QString& seed, MigratedTemplate& kept)
{
    if (database.scalar(QStringLiteral("SELECT to_regclass(?)::text"), {seed + QLatin1Char('.') + kSeedFacts}).isNull())
        return false;
    MigratedTemplate facts;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT kind, name, value FROM %1.%2 ORDER BY kind, position").arg(seed, kSeedFacts));
    while (rows.next()) {
        const QString kind = rows.value(0).toString();
        if (kind == QLatin1String("seeded")) {
            facts.seededTables << rows.value(1).toString();
            facts.seedHashes << rows.value(2).toString();
        } else if (kind == QLatin1String("reference")) {
            facts.referencedBy.insert(rows.value(1).toString(), rows.value(2).toString());
        } else {
            facts.sequences.append({rows.value(1).toString(),
                                    rows.value(2).isNull() ? QVariant() : QVariant(rows.value(2).toLongLong())});
        }
    }
    if (seedHashes(database, facts.seededTables) != facts.seedHashes)
        return false;
    for (const QString& table : tablesWithPages(database))
        if (!facts.seededTables.contains(table))
            return false;
    kept.seededTables = facts.seededTables;
    kept.seedHashes = facts.seedHashes;
    kept.referencedBy = facts.referencedBy;
    kept.sequences = facts.sequences;
    return true;
}

// The schema's shape and its newest object, read after the seed rows are kept.
void keepSchemaShape(db::Database& database, MigratedTemplate& kept)
{
    kept.shape = schemaShape(database);
    kept.lastObjectId = database
                            .scalar(QStringLiteral(
                                        "SELECT greatest((SELECT max(c.oid::bigint) FROM pg_class c WHERE c.relnamespace = n.oid), "
                                        "       (SELECT max(p.oid::bigint) FROM pg_proc p WHERE p.pronamespace = n.oid), "
                                        "       (SELECT max(t.oid::bigint) FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                                        "        WHERE c.relnamespace = n.oid)) "
                                        "FROM pg_namespace n WHERE n.nspname = ?"),
                                    {schemaName()})
                            .toLongLong();
}

void keepTemplateSeed(db::Database& builder)
{
    MigratedTemplate facts;
    keepSeedRows(builder, kTemplateSchema, facts);
    storeSeedFacts(builder, kTemplateSchema + QStringLiteral("_seed"), facts);
}

void keepPostgresTemplate(db::Database& database)
{
    MigratedTemplate& kept = migratedTemplate();
    keepSeedRows(database, schemaName(), kept);
    keepSchemaShape(database, kept);
}

QList<QStringList> rows(db::Database& database, const QString& sql, const QVariantList& params)
{
    QList<QStringList> all;
    QSqlQuery query = database.exec(sql, params);
    while (query.next()) {
        QStringList values;
        for (int c = 0; c < query.record().count(); ++c)
            values << query.value(c).toString();
        all << values;
    }
    return all;
}

// Drops the triggers, functions, tables, views, sequences and indexes a test
// made for itself; relations oldest first, so that what a table took with it
// is no longer there to drop.
void dropAddedObjects(db::Database& database)
{
    const QVariantList params{schemaName(), migratedTemplate().lastObjectId};
    for (const QStringList& trigger :
         rows(database,
              QStringLiteral("SELECT t.tgname, c.relname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                             "JOIN pg_namespace n ON n.oid = c.relnamespace "
                             "WHERE n.nspname = ? AND t.oid::bigint > ? AND NOT t.tgisinternal"),
              params))
        database.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2")
                          .arg(db::checkedIdentifier(trigger.at(0)), db::checkedIdentifier(trigger.at(1))));
    const QHash<QString, QString> dropOf{{QStringLiteral("r"), QStringLiteral("TABLE")},
                                         {QStringLiteral("v"), QStringLiteral("VIEW")},
                                         {QStringLiteral("m"), QStringLiteral("MATERIALIZED VIEW")},
                                         {QStringLiteral("S"), QStringLiteral("SEQUENCE")},
                                         {QStringLiteral("i"), QStringLiteral("INDEX")}};
    for (const QStringList& relation :
         rows(database,
              QStringLiteral("SELECT c.relname, c.relkind FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                             "WHERE n.nspname = ? AND c.oid::bigint > ? ORDER BY c.oid"),
              params))
        if (dropOf.contains(relation.at(1)))
            database.exec(QStringLiteral("DROP %1 IF EXISTS %2 CASCADE")
                              .arg(dropOf.value(relation.at(1)), db::checkedIdentifier(relation.at(0))));
    // A function's signature as the server writes it, which names its argument types.
    for (const QStringList& function :
         rows(database,
              QStringLiteral("SELECT p.oid::regprocedure::text FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                             "WHERE n.nspname = ? AND p.oid::bigint > ?"),
              params))
        database.exec(QStringLiteral("DROP FUNCTION IF EXISTS %1 CASCADE").arg(function.at(0)));
}

// Empties every table that holds rows and puts the seed rows and the
// sequences back as they were right after migrating. False when the schema's
// shape has changed since, and only migrating again restores it.
bool restorePostgresTemplate(db::Database& database)
{
    const MigratedTemplate& kept = migratedTemplate();
    if (kept.shape.isEmpty())
        return false;
    if (schemaShape(database) != kept.shape) {
        dropAddedObjects(database);
        if (schemaShape(database) != kept.shape)
            return false;
    }
    // Tables with rows beyond the seeds, and seeded tables whose rows changed.
    QStringList written;
    for (const QString& table : tablesWithPages(database))
        if (!kept.seededTables.contains(table))
            written << table;
    QStringList reseeded;
    const QStringList hashes = seedHashes(database, kept.seededTables);
    for (int i = 0; i < kept.seededTables.size(); ++i)
        if (hashes.value(i) != kept.seedHashes.value(i))
            reseeded << kept.seededTables.at(i);
    // A seeded table that references an emptied one is emptied with it.
    for (int i = 0; i < written.size(); ++i)
        for (const QString& source : kept.referencedBy.values(written.at(i)))
            if (!written.contains(source)) {
                written << source;
                if (kept.seededTables.contains(source) && !reseeded.contains(source))
                    reseeded << source;
            }
    for (const QString& table : reseeded)
        if (!written.contains(table))
            written << table;
    db::Transaction transaction(database);
    if (!written.isEmpty())
        database.exec(QStringLiteral("TRUNCATE %1 CASCADE").arg(joinedNames(written)));
    for (const QString& table : reseeded)
        database.exec(QStringLiteral("INSERT INTO %2 SELECT * FROM %1.%2").arg(seedSchemaName(), table));
    for (const auto& [sequence, lastValue] : kept.sequences)
        database.exec(QStringLiteral("SELECT setval(?, ?, ?)"),
                      {sequence, lastValue.isNull() ? 1 : lastValue.toLongLong(), !lastValue.isNull()});
    transaction.commit();
    return true;
}

void migrateAfresh(db::Database& database)
{
    useOwnSchema(database, true);
    db::MigrationRunner(database).applyAll();
}

bool stillOnProgramDatabase(const db::Database& database, const db::ConnectionString& connection)
{
    if (connection.driver != db::Driver::PostgreSQL || !database.isOpen() || database.driver() != db::Driver::PostgreSQL
        || database.transactionDepth() != 0)
        return false;
    const QSqlDatabase handle = database.handle();
    return handle.databaseName() == connection.database && handle.hostName() == connection.server
           && (connection.port == 0 || handle.port() == connection.port) && handle.userName() == connection.user;
}

// A fully migrated, empty schema on the shared connection: migrated once per
// program, then copied (SQLite) or emptied back to its seed rows (PostgreSQL).
void openFreshDatabase()
{
    db::Database& database = modMain::gcnMain();
    const db::ConnectionString connection = testConnection();
    MigratedTemplate& kept = migratedTemplate();
    if (stillOnProgramDatabase(database, connection) && !kept.shape.isEmpty()) {
        // The connection's server process keeps what it has read of the schema:
        // a new connection would read it all again in every test. What a test
        // may have left in the session is put back as a new session has it.
        for (const char* statement : {"CLOSE ALL", "SET SESSION AUTHORIZATION DEFAULT", "RESET ALL",
                                      "UNLISTEN *", "SELECT pg_advisory_unlock_all()", "DISCARD TEMP",
                                      "DISCARD SEQUENCES", "SET client_min_messages TO WARNING"})
            database.exec(QString::fromLatin1(statement));
    } else {
        database.close();
        database.open(connection);
    }
    if (connection.driver == db::Driver::SQLite) {
        if (!kept.sqlite) {
            auto source = std::make_unique<db::Database>();
            db::ConnectionString inMemory = connection;
            inMemory.database = QStringLiteral(":memory:");
            source->open(inMemory);
            db::MigrationRunner(*source).applyAll();
            kept.sqlite = std::move(source);
            // Closed while Qt's list of connections still exists.
            qAddPostRoutine([] { migratedTemplate().sqlite.reset(); });
        }
        db::copySqliteDatabase(*kept.sqlite, database);
    } else {
        useOwnSchema(database, false);
        if (!restorePostgresTemplate(database)) {
            // The copy is migrated already; running the migrations only checks it,
            // and its seed rows were kept when the template was built.
            if (std::exchange(copyUntouched(), false)) {
                db::MigrationRunner(database).applyAll();
                if (loadSeedFacts(database, seedSchemaName(), kept))
                    keepSchemaShape(database, kept);
                else
                    keepPostgresTemplate(database);
            } else {
                migrateAfresh(database);
                keepPostgresTemplate(database);
            }
        }
    }
    modMain::resetSignInState();
    modMain::gdWorkingDate = QDate::currentDate();
}

} // namespace

void initTestProgram()
{
    shell::password::useFastHashingForTests();
    ui::setApplicationTitle(QStringLiteral("Halverin"));
    registerProgramProcedures();
    registerProgramWindows();
    // The report files are read from the source tree, as they lie beside the program.
    modMain::setProgramFolder(QStringLiteral(SCHOOL_SOURCE_DIR));
    // No test waits on a modal dialog: it is shown and the test goes on.
    ui::setModalRunner([](QDialog* dialog) {
        dialog->show();
        return 0;
    });
}

bool showActive(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

bool makeReachable(QWidget* box, QWidget* window)
{
    for (QWidget* widget = box; widget && widget != window; widget = widget->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget()))
            stack->setCurrentWidget(widget);
        if (widget->testAttribute(Qt::WA_Disabled))
            widget->setEnabled(true);
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(box))
        spin->setReadOnly(false);
    return box->isVisibleTo(window);
}

bool onPostgres()
{
    return testConnection().driver == db::Driver::PostgreSQL;
}

void resetDatabase()
{
    sharedFile().clear();
    openFreshDatabase();
}

void resetSharedDatabase()
{
    sharedFile().clear();
    if (!onPostgres()) {
        static QTemporaryDir folder;
        if (!folder.isValid())
            throw std::runtime_error("No temporary folder for the shared database.");
        const QString file = folder.filePath(QStringLiteral("shared.db"));
        modMain::gcnMain().close();
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(file + suffix);
        sharedFile() = file;
    }
    openFreshDatabase();
}

std::unique_ptr<db::Database> openSecondConnection()
{
    auto second = std::make_unique<db::Database>();
    db::ConnectionString connection = testConnection();
    if (connection.driver == db::Driver::SQLite && connection.database == QLatin1String(":memory:"))
        throw std::runtime_error("An in-memory SQLite database has no second connection.");
    second->open(connection);
    useOwnSchema(*second, false);
    return second;
}

MessageLog::MessageLog()
{
    ui::setMessageBoxAnswerer([this](const ui::MessageBoxRequest& request) {
        m_messages << request;
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        return request.buttons == ui::MsgButtons::YesNo || request.buttons == ui::MsgButtons::YesNoCancel
            ? ui::MsgAnswer::Yes
            : ui::MsgAnswer::Ok;
    });
}

MessageLog::~MessageLog()
{
    ui::setMessageBoxAnswerer(nullptr);
}

QStringList MessageLog::texts() const
{
    QStringList list;
    for (const auto& message : m_messages)
        list << message.text;
    return list;
}

int count(const QString& sql, const QVariantList& params)
{
    return modMain::gcnMain().scalar(sql, params).toInt();
}

QStringList gridRows(const QTableView* grid, const QString& separator)
{
    const QAbstractItemModel* model = grid->model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join(separator);
    }
    return rows;
}

QStringList awkwardNumberTexts()
{
    return {QStringLiteral("1,250,000.50"), QStringLiteral("12.50.0"), QStringLiteral("31/02/2025"), QStringLiteral("-5"),
            QStringLiteral("12345678901234567"), QString()};
}

QString notANumber(const QString& typed)
{
    return QStringLiteral("\"%1\" is not a number: type digits with at most one decimal point.").arg(typed);
}

QString notAWholeNumber(const QString& typed)
{
    return QStringLiteral("\"%1\" is not a whole number: type it without a fraction.").arg(typed);
}

QString notAnAmount(const QString& typed)
{
    return QStringLiteral("\"%1\" is not an amount: type digits with at most one decimal point.").arg(typed);
}

void addNumberBoxRows(const char* box, const QString& plain, const QStringList& outcomes)
{
    const QStringList texts = awkwardNumberTexts() << plain;
    for (int i = 0; i < texts.size(); ++i)
        QTest::addRow("%s %s", box, qPrintable(texts.at(i))) << QString::fromLatin1(box) << texts.at(i) << outcomes.value(i);
}

void addNumberBoxRows(std::span<const std::pair<const char*, QStringList>> boxes, const QString& plain)
{
    for (const auto& [box, outcomes] : boxes)
        addNumberBoxRows(box, plain, outcomes);
}

void addIdBoxRows(const char* box)
{
    const QString kept = QStringLiteral("=3");
    addNumberBoxRows(box, QStringLiteral(" 12 "), {kept, kept, kept, kept, kept, kept, QStringLiteral("=2")});
}

QList<int> awkwardTextIds()
{
    return {1, 12, 31};
}

void addNumberBoxColumns()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("outcome");
}

QString belowZero()
{
    return QStringLiteral("The number entered cannot be below 0.");
}

QString outOfRange(const QString& smallest, const QString& largest)
{
    return QStringLiteral("The number entered is out of range: the field holds numbers from %1 to %2.").arg(smallest, largest);
}

QStringList bodyLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.startsWith(QLatin1String("--- Page")) && !line.startsWith(QLatin1String("Printed on")))
            lines << line;
    return lines;
}

void writeScript(const QString& path, const QByteArray& body)
{
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        qFatal("Cannot write %s", qPrintable(path));
    script.write("#!/bin/sh\n" + body);
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace testsupport
