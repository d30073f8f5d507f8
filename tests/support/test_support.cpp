#include "support/test_support.h"
#include "support/writes_outside_transactions.h"
#include "support/written_tables.h"

#include "platform/db/connection_string.h"
#include "platform/db/database.h"
#include "platform/db/migrations.h"
#include "platform/db/server_copies.h"
#include "platform/db/sqlite_copy.h"
#include "platform/db/transaction.h"
#include "platform/ui/modal.h"
#include "program_code_references.h"
#include "program_procedures.h"
#include "program_windows.h"
#include "shell/mod_main.h"
#include "shell/password.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QDialog>
#include <QRegularExpression>
#include <QMultiHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QAbstractSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <atomic>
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

// Each test program works in a database of its own, named after it, so the
// programs can run side by side and the server's catalogue a program reads stays small.
QString programName()
{
    QString name = QCoreApplication::applicationName().toLower();
    name.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    return QStringLiteral("t_") + name;
}

// The schema has one name in every program's database, the template's: a copy
// is used as it is made.
QString schemaName()
{
    return QStringLiteral("t_school");
}

// Migrated databases are made once per shape of schema: the name carries a
// digest of everything the migrations write into it, the SQL the program makes
// in C++ (its database functions, its own tables, each schema file as the
// dialect writes it) as much as the files, so a change to any of them makes a
// new one.
QString templateDatabaseName()
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    // What the template keeps beside the schema: a template kept another way gets another name.
    digest.addData(QByteArrayLiteral("schema t_school; seed rows, shape, contents and written-table notes by id, list triggers aside"));
    for (const QString& text : db::MigrationRunner::shapingSql(db::Driver::PostgreSQL)) {
        digest.addData(text.toUtf8());
        digest.addData(QByteArrayLiteral("\n;\n"));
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
        builder.exec(QStringLiteral("CREATE SCHEMA %1").arg(schemaName()));
        builder.exec(QStringLiteral("SET search_path TO %1").arg(schemaName()));
        db::MigrationRunner(builder).applyAll();
        keepTemplateSeed(builder);
    });
    return name;
}

std::atomic<int>& generation()
{
    static std::atomic<int> count{0};
    return count;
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
        return programName();
    return db::checkedIdentifier(server.database.toLower()) + QLatin1Char('_') + programName();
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
    QString contents;
    // Objects made later have larger ids: those a test added itself.
    qlonglong lastObjectId = 0;
    // The database notes the tables written and any change to the schema.
    bool notesKept = false;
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
QString schemaShape(db::Database& database, const QString& schema)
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
                {schema})
        .toString();
}

// The same by what each catalogue row holds, not by the transaction that last
// wrote it: a table or a column renamed and named back again leaves the schema
// as it was, while a replaced function or a changed default does not. Slower:
// asked only when the shape differs.
QString schemaContents(db::Database& database, const QString& schema)
{
    return database
        .scalar(QStringLiteral(
                    "SELECT md5(string_agg(s.x, '|' ORDER BY s.x)) FROM pg_namespace n CROSS JOIN LATERAL ("
                    "  SELECT concat_ws(':', 'c', c.oid, c.relname, c.relkind) FROM pg_class c WHERE c.relnamespace = n.oid "
                    "  UNION ALL SELECT concat_ws(':', 'a', a.attrelid, a.attnum, a.attname, a.atttypid, a.atttypmod, "
                    "                             a.attnotnull, a.attisdropped) "
                    "  FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid WHERE c.relnamespace = n.oid "
                    "  UNION ALL SELECT concat_ws(':', 'd', d.adrelid, d.adnum, md5(d.adbin::text)) "
                    "  FROM pg_attrdef d JOIN pg_class c ON c.oid = d.adrelid WHERE c.relnamespace = n.oid "
                    "  UNION ALL SELECT concat_ws(':', 'k', k.oid, k.conname, k.contype, k.conrelid, k.confrelid, k.conkey, "
                    "                             k.confkey, k.condeferrable, md5(k.conbin::text)) "
                    "  FROM pg_constraint k WHERE k.connamespace = n.oid "
                    "  UNION ALL SELECT concat_ws(':', 't', t.oid, t.tgname, t.tgfoid, t.tgtype, t.tgenabled, t.tgattr, "
                    "                             md5(t.tgqual::text)) "
                    "  FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid WHERE c.relnamespace = n.oid "
                    "  UNION ALL SELECT concat_ws(':', 'r', r.oid, r.rulename, md5(r.ev_action::text)) "
                    "  FROM pg_rewrite r JOIN pg_class c ON c.oid = r.ev_class WHERE c.relnamespace = n.oid "
                    "  UNION ALL SELECT concat_ws(':', 'p', p.oid, p.proname, p.proargtypes, p.prorettype, md5(p.prosrc)) "
                    "  FROM pg_proc p WHERE p.pronamespace = n.oid) AS s(x) "
                    "WHERE n.nspname = ? GROUP BY n.oid"),
                {schema})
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
    // A copy of the template database has its shape: the catalogue rows are copied as they stand.
    database.exec(insert, {0, QStringLiteral("shape"), kept.shape, QString::number(kept.lastObjectId)});
    database.exec(insert, {0, QStringLiteral("contents"), kept.contents, QString()});
    if (kept.notesKept)
        database.exec(insert, {0, QStringLiteral("notes"), QString(), QString()});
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
        } else if (kind == QLatin1String("shape")) {
            facts.shape = rows.value(1).toString();
            facts.lastObjectId = rows.value(2).toLongLong();
        } else if (kind == QLatin1String("contents")) {
            facts.contents = rows.value(1).toString();
        } else if (kind == QLatin1String("notes")) {
            facts.notesKept = true;
        } else {
            facts.sequences.append({rows.value(1).toString(),
                                    rows.value(2).isNull() ? QVariant() : QVariant(rows.value(2).toLongLong())});
        }
    }
    if (facts.shape.isEmpty())
        return false;
    const bool untouched = facts.notesKept ? [&] {
        const writtentables::Notes notes = writtentables::read(database);
        return !notes.schemaChanged && notes.written.isEmpty();
    }() : schemaShape(database, schemaName()) == facts.shape;
    if (!untouched)
        return false;
    if (!facts.notesKept) {
        if (seedHashes(database, facts.seededTables) != facts.seedHashes)
            return false;
        for (const QString& table : tablesWithPages(database))
            if (!facts.seededTables.contains(table))
                return false;
    }
    kept = std::move(facts);
    return true;
}

// The schema's shape and its newest object, read after the seed rows are kept.
void keepSchemaShape(db::Database& database, const QString& schema, MigratedTemplate& kept)
{
    kept.shape = schemaShape(database, schema);
    kept.contents = schemaContents(database, schema);
    kept.lastObjectId = database
                            .scalar(QStringLiteral(
                                        "SELECT greatest((SELECT max(c.oid::bigint) FROM pg_class c WHERE c.relnamespace = n.oid), "
                                        "       (SELECT max(p.oid::bigint) FROM pg_proc p WHERE p.pronamespace = n.oid), "
                                        "       (SELECT max(t.oid::bigint) FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                                        "        WHERE c.relnamespace = n.oid)) "
                                        "FROM pg_namespace n WHERE n.nspname = ?"),
                                    {schema})
                            .toLongLong();
}

void keepTemplateSeed(db::Database& builder)
{
    MigratedTemplate facts;
    keepSeedRows(builder, schemaName(), facts);
    facts.notesKept = writtentables::install(builder, schemaName());
    keepSchemaShape(builder, schemaName(), facts);
    storeSeedFacts(builder, seedSchemaName(), facts);
    if (facts.notesKept)
        writtentables::clear(builder);
}

void keepPostgresTemplate(db::Database& database)
{
    MigratedTemplate& kept = migratedTemplate();
    keepSeedRows(database, schemaName(), kept);
    keepSchemaShape(database, schemaName(), kept);
    storeSeedFacts(database, seedSchemaName(), kept);
    if (kept.notesKept)
        writtentables::clear(database);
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

// The tables to empty, given those a test wrote: a seeded table that references
// an emptied one is emptied with it, and every seeded table emptied gets its
// seed rows back.
struct TablesToRestore {
    QStringList emptied;
    QStringList reseeded;
};

TablesToRestore tablesToRestore(QStringList written, QStringList reseeded)
{
    const MigratedTemplate& kept = migratedTemplate();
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
    return {written, reseeded};
}

// One statement for every sequence: each a round trip costs more than the rest of a quiet test's reset.
// The positions are read from the seed facts, which keep them.
QString sequencesBack()
{
    if (migratedTemplate().sequences.isEmpty())
        return {};
    return QStringLiteral("SELECT count(setval(f.name, coalesce(f.value::bigint, 1), f.value IS NOT NULL)) "
                          "FROM %1.%2 f WHERE f.kind = 'sequence'")
        .arg(seedSchemaName(), kSeedFacts);
}

QString seedRowsBack(const QString& table)
{
    return QStringLiteral("INSERT INTO %2 SELECT * FROM %1.%2").arg(seedSchemaName(), db::checkedIdentifier(table));
}

void restoreTables(db::Database& database, const TablesToRestore& tables)
{
    db::Transaction transaction(database);
    if (!tables.emptied.isEmpty())
        database.exec(QStringLiteral("TRUNCATE %1 CASCADE").arg(joinedNames(tables.emptied)));
    for (const QString& table : tables.reseeded)
        database.exec(seedRowsBack(table));
    if (const QString sequences = sequencesBack(); !sequences.isEmpty())
        database.exec(sequences);
    transaction.commit();
}

// Empties the tables the database noted as written and puts their seed rows
// back, in one round trip. A table of a few pages is emptied by deleting its
// rows, which costs a fraction of making its files anew; the order of the
// deletions does not matter, as the session checks no references meanwhile.
void restoreNotedTables(db::Database& database, const writtentables::Notes& notes)
{
    QStringList reseeded;
    for (const QString& table : notes.written)
        if (migratedTemplate().seededTables.contains(table))
            reseeded << table;
    const TablesToRestore tables = tablesToRestore(notes.written, reseeded);
    QStringList statements{QStringLiteral("SET LOCAL session_replication_role = replica")};
    QStringList truncated;
    for (const QString& table : tables.emptied)
        if (notes.large.contains(table))
            truncated << table;
        else
            statements << QStringLiteral("DELETE FROM %1").arg(db::checkedIdentifier(table));
    if (!truncated.isEmpty())
        statements << QStringLiteral("TRUNCATE %1 CASCADE").arg(joinedNames(truncated));
    for (const QString& table : tables.reseeded)
        statements << seedRowsBack(table);
    if (const QString sequences = sequencesBack(); !sequences.isEmpty())
        statements << sequences;
    statements << writtentables::clearStatements();
    db::Transaction transaction(database);
    database.exec(statements.join(QStringLiteral("; ")));
    transaction.commit();
}

// Empties every table that holds rows and puts the seed rows and the
// sequences back as they were right after migrating. False when the schema's
// shape has changed since, and only migrating again restores it.
bool restorePostgresTemplate(db::Database& database, bool& objectsUntouched)
{
    objectsUntouched = false;
    const MigratedTemplate& kept = migratedTemplate();
    if (kept.shape.isEmpty())
        return false;
    const writtentables::Notes notes = kept.notesKept ? writtentables::read(database) : writtentables::Notes();
    if (kept.notesKept && !notes.schemaChanged) {
        restoreNotedTables(database, notes);
        objectsUntouched = true;
        return true;
    }
    // Noted changes are mostly objects a test added for itself.
    if (kept.notesKept)
        dropAddedObjects(database);
    QString shape = schemaShape(database, schemaName());
    if (shape != kept.shape && !kept.notesKept) {
        dropAddedObjects(database);
        shape = schemaShape(database, schemaName());
    }
    if (shape != kept.shape) {
        if (kept.contents.isEmpty() || schemaContents(database, schemaName()) != kept.contents)
            return false;
        // Renamed and named back: the rows that say so are new, the schema is not.
        migratedTemplate().shape = shape;
    }
    // The schema is as it was, with every table's trigger: the notes name the tables written.
    if (kept.notesKept) {
        restoreNotedTables(database, notes);
        return true;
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
    restoreTables(database, tablesToRestore(written, reseeded));
    return true;
}

void migrateAfresh(db::Database& database)
{
    useOwnSchema(database, true);
    db::MigrationRunner(database).applyAll();
    if (migratedTemplate().notesKept)
        writtentables::watchTables(database, schemaName());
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
    failWritesOutsideTransactions();
    db::Database& database = modMain::gcnMain();
    const db::ConnectionString connection = testConnection();
    MigratedTemplate& kept = migratedTemplate();
    const bool sameSession = stillOnProgramDatabase(database, connection) && !kept.shape.isEmpty();
    if (sameSession) {
        // The connection's server process keeps what it has read of the schema:
        // a new connection would read it all again in every test. What a test
        // may have left in the session is put back as a new session has it.
        resetSession(database);
    } else {
        database.close();
        database.open(connection);
        ++generation();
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
        if (!sameSession)
            useOwnSchema(database, false);
        bool objectsUntouched = false;
        const bool restored = restorePostgresTemplate(database, objectsUntouched);
        // Kept connections may hold statements on objects dropped or made again.
        if (!objectsUntouched)
            ++generation();
        if (!restored) {
            // The copy is migrated already: it is opened as the program opens a
            // current schema, and its seed rows were kept when the template was built.
            if (std::exchange(copyUntouched(), false)) {
                db::MigrationRunner(database).startUp();
                if (!loadSeedFacts(database, seedSchemaName(), kept))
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
    failWritesOutsideTransactions();
    shell::password::useFastHashingForTests();
    ui::setApplicationTitle(QStringLiteral("Halverin"));
    registerProgramProcedures();
    registerProgramCodeReferences();
    registerProgramWindows();
    // The report files are read from the source tree, as they lie beside the program.
    modMain::setProgramFolder(QStringLiteral(SCHOOL_SOURCE_DIR));
    // No test waits on a modal dialog: it is shown and the test goes on.
    ui::setModalRunner([](QDialog* dialog) {
        dialog->show();
        return 0;
    });
}

void useOfficeScreen(const QString& folder)
{
    const QString config = QDir(folder).filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("The screen's description cannot be written.");
    file.write(R"({"screens":[{"name":"office","x":0,"y":0,"width":1366,"height":768,"logicalDpi":96,"dpr":1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(config).toLocal8Bit());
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

int databaseGeneration()
{
    return generation().load();
}

void resetSession(db::Database& database)
{
    if (database.driver() != db::Driver::PostgreSQL)
        return;
    // A plain statement may hold several.
    database.exec(QStringLiteral("CLOSE ALL; SET SESSION AUTHORIZATION DEFAULT; RESET ALL; UNLISTEN *; "
                                 "SELECT pg_advisory_unlock_all(); DISCARD TEMP; DISCARD SEQUENCES; "
                                 "SET client_min_messages TO WARNING; SET search_path TO %1")
                      .arg(schemaName()));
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

QStringList referencesNotRefusingAtOnce()
{
    if (!onPostgres())
        return {};
    return modMain::gcnMain().firstColumnTexts(QStringLiteral(
        "SELECT c.conrelid::regclass || '.' || c.conname FROM pg_constraint c "
        "JOIN pg_namespace n ON n.oid = c.connamespace "
        "WHERE c.contype = 'f' AND c.confdeltype <> 'r' AND n.nspname = current_schema() ORDER BY 1"));
}

QString refusalOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& error) {
        return db::describe(error);
    }
    return QString();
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
