#include "support/written_tables.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"

#include <QSqlQuery>

namespace testsupport::writtentables {

namespace {

// A write of no rows is noted too: the table is then emptied for nothing,
// which costs less than a trigger on every row. Tables are noted by their ids,
// which a table renamed for a while and named back keeps.
const char* const kNoteWritten =
    "CREATE FUNCTION test_notes.note_written() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER "
    "SET search_path = pg_catalog AS $$ BEGIN "
    "  IF NOT EXISTS (SELECT 1 FROM test_notes.written WHERE relid = TG_RELID) THEN "
    "    INSERT INTO test_notes.written (relid) VALUES (TG_RELID); "
    "  END IF; "
    "  RETURN NULL; "
    "END $$";

// Temporary tables are a session's own, and renaming or making a schema
// changes none of its objects. Nor do the triggers (and their functions) with
// which the list of rows naming deleted entries notes the keys saves write:
// its scans make and drop them with the rows they list, and each test's are
// dropped with its rows (clearStatements).
const char* const kNoteMade =
    "CREATE FUNCTION test_notes.note_made() RETURNS event_trigger LANGUAGE plpgsql SECURITY DEFINER "
    "SET search_path = pg_catalog AS $$ BEGIN "
    "  IF EXISTS (SELECT 1 FROM pg_event_trigger_ddl_commands() c WHERE c.object_type <> 'schema' "
    "             AND (c.schema_name IS NULL OR c.schema_name NOT LIKE 'pg\\_temp%') "
    "             AND NOT (c.object_type IN ('trigger', 'function') AND c.object_identity LIKE '%lkw\\_%')) THEN "
    "    INSERT INTO test_notes.schema_changes (noted) VALUES (clock_timestamp()); "
    "  END IF; "
    "END $$";

const char* const kNoteDropped =
    "CREATE FUNCTION test_notes.note_dropped() RETURNS event_trigger LANGUAGE plpgsql SECURITY DEFINER "
    "SET search_path = pg_catalog AS $$ BEGIN "
    "  IF EXISTS (SELECT 1 FROM pg_event_trigger_dropped_objects() d WHERE NOT d.is_temporary "
    "             AND NOT (d.object_type IN ('trigger', 'function') AND d.object_identity LIKE '%lkw\\_%')) THEN "
    "    INSERT INTO test_notes.schema_changes (noted) VALUES (clock_timestamp()); "
    "  END IF; "
    "END $$";

// Beyond this, emptying a table by making its files anew costs less than deleting its rows.
constexpr int kLargeTableBytes = 64 * 1024;

} // namespace

void watchTables(db::Database& database, const QString& schema)
{
    database.exec(QStringLiteral(
                      "DO $$ DECLARE t record; BEGIN "
                      "FOR t IN SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                      "         WHERE n.nspname = '%1' AND c.relkind = 'r' LOOP "
                      "  EXECUTE format('CREATE TRIGGER test_notes_written AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE "
                      "                  ON %I.%I FOR EACH STATEMENT EXECUTE FUNCTION test_notes.note_written()', "
                      "                 '%1', t.relname); "
                      "END LOOP; END $$")
                      .arg(db::checkedIdentifier(schema)));
}

bool install(db::Database& database, const QString& schema)
{
    try {
        db::Transaction transaction(database);
        database.exec(QStringLiteral("CREATE SCHEMA test_notes"));
        database.exec(QStringLiteral("CREATE TABLE test_notes.written (relid OID NOT NULL)"));
        database.exec(QStringLiteral("CREATE INDEX written_relid ON test_notes.written (relid)"));
        database.exec(QStringLiteral("CREATE TABLE test_notes.schema_changes (noted TIMESTAMP)"));
        for (const char* function : {kNoteWritten, kNoteMade, kNoteDropped})
            database.exec(QString::fromLatin1(function));
        watchTables(database, schema);
        database.exec(QStringLiteral("CREATE EVENT TRIGGER test_notes_made ON ddl_command_end "
                                     "EXECUTE FUNCTION test_notes.note_made()"));
        database.exec(QStringLiteral("CREATE EVENT TRIGGER test_notes_dropped ON sql_drop "
                                     "EXECUTE FUNCTION test_notes.note_dropped()"));
        clear(database);
        transaction.commit();
        return true;
    } catch (const db::DbError&) {
        // Only a superuser makes event triggers.
        return false;
    }
}

Notes read(db::Database& database)
{
    QSqlQuery query = database.exec(QStringLiteral(
        // The sizes asked of the written tables alone: each is a look at the table's file.
        "SELECT EXISTS (SELECT 1 FROM test_notes.schema_changes), t.written, t.large "
        "FROM (SELECT string_agg(c.relname, ',') AS written, "
        "             string_agg(c.relname, ',') FILTER (WHERE pg_relation_size(c.oid) > %1) AS large "
        "      FROM (SELECT DISTINCT relid FROM test_notes.written) w JOIN pg_class c ON c.oid = w.relid "
        "      WHERE c.relnamespace = current_schema()::text::regnamespace) AS t")
                                        .arg(kLargeTableBytes));
    Notes notes;
    if (query.next()) {
        notes.schemaChanged = query.value(0).toBool();
        for (auto [column, names] : {std::pair{1, &notes.written}, std::pair{2, &notes.large}})
            if (const QString text = query.value(column).toString(); !text.isEmpty())
                *names = text.split(QLatin1Char(','));
    }
    return notes;
}

QString clearStatements()
{
    // DELETE, not TRUNCATE: a connection a test left open with a write of its
    // own would hold TRUNCATE back until it ends.
    return QStringLiteral(
        "DELETE FROM test_notes.written; DELETE FROM test_notes.schema_changes; "
        "DO $$ DECLARE t record; BEGIN "
        "FOR t IN SELECT g.tgname, c.relname FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid "
        "         WHERE c.relnamespace = current_schema()::regnamespace AND g.tgname LIKE 'lkw\\_%' LOOP "
        "  EXECUTE format('DROP TRIGGER %I ON %I', t.tgname, t.relname); "
        "END LOOP; "
        "FOR t IN SELECT p.proname FROM pg_proc p "
        "         WHERE p.pronamespace = current_schema()::regnamespace AND p.proname LIKE 'lkw\\_%' LOOP "
        "  EXECUTE format('DROP FUNCTION %I()', t.proname); "
        "END LOOP; END $$");
}

void clear(db::Database& database)
{
    database.exec(clearStatements());
}

} // namespace testsupport::writtentables
