// The triggers that note the listed keys a write takes or gives, on each
// database: SQLite runs a trigger's statements itself; PostgreSQL calls one
// function for them all, an update only where it changed the naming column,
// so a write that leaves that column as it was calls nothing.
#include "platform/db/sql_dialect.h"

#include "platform/db/listed_key_notices.h"

namespace db {

namespace {

// The events noted, each with its trigger's suffix.
constexpr const char* kInsertSuffix = "_i";
constexpr const char* kWrittenSuffix = "_w";
constexpr const char* kUpdateSuffix = "_u";
constexpr const char* kDeleteSuffix = "_d";

// Notes `row`'s key (OLD or NEW) where the list holds a group of it: the key
// as the scan lists it, the stored value as text.
QString noteKeyOf(const QString& row, const QString& column, const QString& listedTable, const QString& listedColumn)
{
    return QStringLiteral("INSERT INTO ListedKeysWritten (sTable, sColumn, sKey) SELECT o.sTable, o.sColumn, "
                          "o.sMissingKey FROM SchemaOrphans o WHERE o.sTable = '%3' AND o.sColumn = '%4' "
                          "AND o.sMissingKey = CAST(%1.%2 AS TEXT)")
        .arg(row, column, listedTable, listedColumn);
}

} // namespace

QStringList SqlDialect::listedKeyTriggers(const QString& name, const QString& table, const QString& column,
                                          const QString& kindColumn, const QString& listedTable,
                                          const QString& listedColumn) const
{
    const QString oldKey = noteKeyOf(QStringLiteral("OLD"), column, listedTable, listedColumn);
    const QString newKey = noteKeyOf(QStringLiteral("NEW"), column, listedTable, listedColumn);
    const QString updatedColumns = kindColumn.isEmpty() ? column : column + QStringLiteral(", ") + kindColumn;
    if (m_driver == Driver::SQLite) {
        QString changed = QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(column);
        if (!kindColumn.isEmpty())
            changed += QStringLiteral(" OR OLD.%1 IS NOT NEW.%1").arg(kindColumn);
        return {QStringLiteral("DROP TRIGGER IF EXISTS %1%2").arg(name, QLatin1String(kInsertSuffix)),
                QStringLiteral("CREATE TRIGGER %1%2 AFTER INSERT ON %3 FOR EACH ROW WHEN NEW.%4 IS NOT NULL "
                               "BEGIN %5; END")
                    .arg(name, QLatin1String(kInsertSuffix), table, column, newKey),
                QStringLiteral("DROP TRIGGER IF EXISTS %1%2").arg(name, QLatin1String(kUpdateSuffix)),
                QStringLiteral("CREATE TRIGGER %1%2 AFTER UPDATE OF %3 ON %4 FOR EACH ROW WHEN %5 "
                               "BEGIN %6; %7; END")
                    .arg(name, QLatin1String(kUpdateSuffix), updatedColumns, table, changed, oldKey, newKey),
                QStringLiteral("DROP TRIGGER IF EXISTS %1%2").arg(name, QLatin1String(kDeleteSuffix)),
                QStringLiteral("CREATE TRIGGER %1%2 AFTER DELETE ON %3 FOR EACH ROW WHEN OLD.%4 IS NOT NULL "
                               "BEGIN %5; END")
                    .arg(name, QLatin1String(kDeleteSuffix), table, column, oldKey)};
    }
    // One function serves every trigger, told the list's table and column
    // and the row's column (as the server names it) by the trigger.
    QString changed = QStringLiteral("OLD.%1 IS DISTINCT FROM NEW.%1").arg(column);
    if (!kindColumn.isEmpty())
        changed += QStringLiteral(" OR OLD.%1 IS DISTINCT FROM NEW.%1").arg(kindColumn);
    const QString arguments = QStringLiteral("'%1', '%2', '%3'").arg(listedTable, listedColumn, column.toLower());
    return {QStringLiteral("CREATE OR REPLACE TRIGGER %1%2 AFTER INSERT OR DELETE ON %3 FOR EACH ROW "
                           "EXECUTE FUNCTION lkw_note(%4)")
                .arg(name, QLatin1String(kWrittenSuffix), table, arguments),
            QStringLiteral("CREATE OR REPLACE TRIGGER %1%2 AFTER UPDATE OF %3 ON %4 FOR EACH ROW WHEN (%5) "
                           "EXECUTE FUNCTION lkw_note(%6)")
                .arg(name, QLatin1String(kUpdateSuffix), updatedColumns, table, changed, arguments)};
}

QString SqlDialect::listedKeyNoteBody() const
{
    if (m_driver == Driver::SQLite)
        return QString();
    // The row's key as the list's scan spells it (the stored value as text).
    const QString note = QStringLiteral(
        "INSERT INTO ListedKeysWritten (sTable, sColumn, sKey) SELECT o.sTable, o.sColumn, o.sMissingKey "
        "FROM SchemaOrphans o WHERE o.sTable = TG_ARGV[0] AND o.sColumn = TG_ARGV[1] "
        "AND o.sMissingKey = to_jsonb(%1) ->> TG_ARGV[2]");
    // The connection is told once a transaction (again after each take of
    // the record), so that its commit takes the record only when there is
    // something to take. INFO reaches the client whatever it asked to hear.
    const QString tell = QStringLiteral(
                             "IF FOUND AND current_setting('%1', true) IS DISTINCT FROM '1' THEN "
                             "PERFORM set_config('%1', '1', true); RAISE INFO '%2'; END IF")
                             .arg(QLatin1String(kListedKeyNotedSetting), QLatin1String(kListedKeyNotedMessage));
    return QStringLiteral("BEGIN IF TG_OP <> 'INSERT' THEN %1; %3; END IF; IF TG_OP <> 'DELETE' THEN %2; %3; END IF; "
                          "RETURN NULL; END")
        .arg(note.arg(QStringLiteral("OLD")), note.arg(QStringLiteral("NEW")), tell);
}

QString SqlDialect::listedKeyTriggerFunction() const
{
    const QString body = listedKeyNoteBody();
    if (body.isEmpty())
        return QString();
    return QStringLiteral("CREATE OR REPLACE FUNCTION lkw_note() RETURNS trigger LANGUAGE plpgsql AS $lkw_note$%1$lkw_note$")
        .arg(body);
}

QStringList SqlDialect::droppedListedKeyTriggers(const QString& name, const QString& table) const
{
    QStringList statements;
    if (m_driver == Driver::SQLite) {
        for (const char* suffix : {kInsertSuffix, kUpdateSuffix, kDeleteSuffix})
            statements << QStringLiteral("DROP TRIGGER IF EXISTS %1%2").arg(name, QLatin1String(suffix));
        return statements;
    }
    for (const char* suffix : {kWrittenSuffix, kUpdateSuffix})
        statements << QStringLiteral("DROP TRIGGER IF EXISTS %1%2 ON %3").arg(name, QLatin1String(suffix), table);
    return statements;
}

QString SqlDialect::listedKeyTriggersQuery() const
{
    // The name without its event's suffix; the table as the schema holds it.
    if (m_driver == Driver::SQLite)
        return QStringLiteral("SELECT substr(name, 1, length(name) - 2), tbl_name, sql FROM sqlite_master "
                              "WHERE type = 'trigger' AND name LIKE 'lkw\\_%' ESCAPE '\\'");
    return QStringLiteral("SELECT substr(t.tgname, 1, length(t.tgname) - 2), c.relname, pg_get_triggerdef(t.oid) "
                          "FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                          "JOIN pg_namespace n ON n.oid = c.relnamespace "
                          "WHERE n.nspname = current_schema() AND t.tgname LIKE 'lkw\\_%' ESCAPE '\\' "
                          "AND NOT t.tgisinternal");
}

} // namespace db
