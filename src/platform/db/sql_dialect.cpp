#include "platform/db/sql_dialect.h"

#include "platform/db/database.h"
#include "platform/db/migrations.h"
#include "platform/db/name_key.h"
#include "platform/db/postgres_connection.h"
#include "platform/db/stored_keys.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <functional>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace db {

const char* SqlDialect::qtDriverName() const
{
    return m_driver == Driver::SQLite ? "QSQLITE" : "QPSQL";
}

namespace {

// Dates are stored by SQLite as 'yyyy-MM-dd' text; the part wanted is read off it.
template <int Start, int Length>
void datePart(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QDate date = QDate::fromString(QString::fromUtf8(text).left(10), Qt::ISODate);
    if (!date.isValid()) {
        sqlite3_result_null(context);
        return;
    }
    if constexpr (Start == 0)
        sqlite3_result_int(context, date.year());
    else if constexpr (Start == 5)
        sqlite3_result_int(context, date.month());
    else
        sqlite3_result_int(context, date.day());
    (void)Length;
}

} // namespace

void SqlDialect::configureHandle(QSqlDatabase& handle, const ConnectionString& connection,
                                 const QString& baseDir) const
{
    if (m_driver == Driver::SQLite) {
        // SQLite keeps no tally of its memory for the program, which reads
        // none: reading a schema of hundreds of triggers at every opening
        // allocates many small blocks, each tallied under a lock otherwise.
        // Refused without harm once SQLite has started.
        static const int noTally = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        Q_UNUSED(noTally);
        QString file = connection.database;
        if (file != QLatin1String(":memory:") && QDir::isRelativePath(file) && !baseDir.isEmpty())
            file = QDir(baseDir).filePath(file);
        handle.setDatabaseName(file);
        return;
    }
    handle.setHostName(connection.server);
    if (connection.port > 0)
        handle.setPort(connection.port);
    handle.setDatabaseName(connection.database);
    handle.setUserName(connection.user);
    handle.setPassword(connection.password);
    // The server keeps its notices below warnings to itself from the start of
    // the session, asked with the connection instead of by a statement after
    // it. The options given in PGOPTIONS, which these replace, are kept.
    // Nor does it compile the program's statements to machine code (JIT): it
    // does so for any statement it costs above jit_above_cost, and an estimate
    // runs that high wherever its statistics are missing or stale (a school
    // just upgraded, a table just filled), whereupon a page of a list or a
    // window's lookup of a few rows spends most of a second compiling. The
    // program's statements serve an office waiting at its desk (a page of a
    // list, a window's rows, a report over a school's years), where the
    // compiling costs more than it saves; the server's JIT stays on for the
    // long analytic statements of other clients.
    QString options = qEnvironmentVariable("PGOPTIONS").trimmed();
    options += QStringLiteral(" -c client_min_messages=warning -c jit=off");
    options.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    handle.setConnectOptions(QStringLiteral("options='%1'").arg(options.trimmed()));
}

void SqlDialect::prepareConnection(QSqlDatabase& handle) const
{
    if (m_driver == Driver::PostgreSQL)
        return;
    const QVariant v = handle.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return;
    sqlite3* raw = *static_cast<sqlite3* const*>(v.data());
    if (!raw)
        return;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(raw, "year", 1, flags, nullptr, &datePart<0, 4>, nullptr, nullptr);
    sqlite3_create_function(raw, "month", 1, flags, nullptr, &datePart<5, 2>, nullptr, nullptr);
    sqlite3_create_function(raw, "day", 1, flags, nullptr, &datePart<8, 2>, nullptr, nullptr);
    registerNameFunctions(raw);
    sqlite3_busy_timeout(raw, 5000);
    sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // Declared references are kept, as PostgreSQL keeps them.
    sqlite3_exec(raw, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
}

void SqlDialect::ensureDateFunctions(Database& database) const
{
    if (m_driver != Driver::PostgreSQL)
        return;
    const QVariant present = database.scalar(QStringLiteral(
        "SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
        "WHERE n.nspname = current_schema() AND p.proname IN ('year','month','day')"));
    if (present.toInt() >= 3)
        return;
    for (const QString& statement : dateFunctionStatements())
        database.exec(statement);
}

QStringList SqlDialect::dateFunctionStatements() const
{
    if (m_driver != Driver::PostgreSQL)
        return {};
    QStringList statements;
    for (const char* part : {"year", "month", "day"})
        statements << QStringLiteral("CREATE OR REPLACE FUNCTION %1(d date) RETURNS integer LANGUAGE sql IMMUTABLE "
                                     "AS 'SELECT CAST(EXTRACT(%2 FROM d) AS integer)'")
                          .arg(QLatin1String(part), QString::fromLatin1(part).toUpper());
    return statements;
}

QStringList SqlDialect::nameFunctionStatements() const
{
    return m_driver == Driver::PostgreSQL ? QStringList{nameKeyFunctionStatement()} : QStringList();
}

QString SqlDialect::addedReference(const QString& child, const QString& column, const QString& parent,
                                  const QString& key) const
{
    QStringList statements{listedOrphans(child, column, parent, key)};
    if (m_driver == Driver::PostgreSQL)
        statements << referenceConstraint(child, column, parent, key);
    else
        statements << referenceTriggers(child, column, parent, key);
    return statements.join(QStringLiteral(";\n"));
}

QString SqlDialect::referenceConstraint(const QString& child, const QString& column, const QString& parent,
                                        const QString& key) const
{
    // NOT VALID keeps the rows naming a missing key already; every later
    // write is checked. RESTRICT refuses a named parent's deletion without
    // first looking for another parent row of its key, which the key's
    // uniqueness rules out.
    return QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4 (%5) "
                          "ON DELETE RESTRICT NOT VALID")
        .arg(child, QStringLiteral("fk_%1_%2").arg(child, column), column, parent, key);
}

QString SqlDialect::referenceSetAside(const QString& child, const QString& column) const
{
    const QString name = QStringLiteral("fk_%1_%2").arg(child, column);
    // SQLite's triggers on the parent stay: a parent row still named is not
    // deleted meanwhile.
    return m_driver == Driver::PostgreSQL
               ? QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT IF EXISTS %2").arg(child, name)
               : QStringLiteral("DROP TRIGGER IF EXISTS %1_insert;\nDROP TRIGGER IF EXISTS %1_update").arg(name);
}

QStringList SqlDialect::referenceSetAsideStatements(const QString& child, const QString& column) const
{
    return referenceSetAside(checkedIdentifier(child), checkedIdentifier(column)).split(QStringLiteral(";\n"));
}

QStringList SqlDialect::referenceRestoredStatements(const QString& child, const QString& column, const QString& parent,
                                                    const QString& key) const
{
    const QString statements =
        m_driver == Driver::PostgreSQL
            ? referenceConstraint(checkedIdentifier(child), checkedIdentifier(column), checkedIdentifier(parent),
                                  checkedIdentifier(key))
            : renewedReferenceTriggers(checkedIdentifier(child), checkedIdentifier(column), checkedIdentifier(parent),
                                       checkedIdentifier(key));
    return MigrationRunner::splitStatements(statements);
}

QString SqlDialect::rowIdentity() const
{
    return m_driver == Driver::PostgreSQL ? QStringLiteral("ctid") : QStringLiteral("rowid");
}

QString SqlDialect::restrictedReferences() const
{
    if (m_driver != Driver::PostgreSQL)
        return QString();
    // Each reference is declared again as it stood, checked rows or not.
    return QStringLiteral(
        "DO 'DECLARE r record; BEGIN "
        "FOR r IN SELECT c.conrelid::regclass AS child, c.conname, c.convalidated, "
        "replace(pg_get_constraintdef(c.oid), '' NOT VALID'', '''') AS definition "
        "FROM pg_constraint c JOIN pg_namespace n ON n.oid = c.connamespace "
        "WHERE c.contype = ''f'' AND c.confdeltype = ''a'' AND n.nspname = current_schema() ORDER BY c.conname LOOP "
        "EXECUTE format(''ALTER TABLE %s DROP CONSTRAINT %I, ADD CONSTRAINT %I %s ON DELETE RESTRICT%s'', "
        "r.child, r.conname, r.conname, r.definition, CASE WHEN r.convalidated THEN '''' ELSE '' NOT VALID'' END); "
        "END LOOP; END'");
}

QString SqlDialect::listedOrphans(const QString& child, const QString& column, const QString& parent,
                                  const QString& key) const
{
    return QStringLiteral("INSERT INTO SchemaOrphans (sTable, sColumn, sMissingKey, nRows) "
                          "SELECT '%1', '%2', CAST(c.%2 AS VARCHAR(100)), count(*) FROM %1 c "
                          "WHERE c.%2 IS NOT NULL AND NOT EXISTS (SELECT 1 FROM %3 p WHERE p.%4 = c.%2) GROUP BY c.%2")
        .arg(child, column, parent, key);
}

QStringList SqlDialect::referenceTriggers(const QString& child, const QString& column, const QString& parent,
                                          const QString& key) const
{
    // SQLite declares references only when a table is created; triggers keep
    // the same rule on a table that exists. Their refusals name the reference,
    // as PostgreSQL's do, so that both are told to the user in the same words.
    const QString name = QStringLiteral("fk_%1_%2").arg(child, column);
    const QString refuse = QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: %1 %2'); END");
    const QString namesMissingRow = refuse.arg(name, QLatin1String(kNamesMissingRow));
    const QString stillNamed = refuse.arg(name, QLatin1String(kStillNamesRow));
    const QString noParent = QStringLiteral("NEW.%1 IS NOT NULL AND NOT EXISTS (SELECT 1 FROM %2 WHERE %3 = NEW.%1)")
                                 .arg(column, parent, key);
    const QString named = QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 = OLD.%3)").arg(child, column, key);
    return {QStringLiteral("CREATE TRIGGER %1_insert BEFORE INSERT ON %2 FOR EACH ROW WHEN %3").arg(name, child, noParent)
                + namesMissingRow,
            // A row written again with the key it holds passes, as on PostgreSQL.
            QStringLiteral("CREATE TRIGGER %1_update BEFORE UPDATE OF %2 ON %3 FOR EACH ROW "
                           "WHEN NEW.%2 IS NOT OLD.%2 AND %4")
                    .arg(name, column, child, noParent)
                + namesMissingRow,
            QStringLiteral("CREATE TRIGGER %1_parent_delete BEFORE DELETE ON %2 FOR EACH ROW WHEN %3").arg(name, parent, named)
                + stillNamed,
            QStringLiteral("CREATE TRIGGER %1_parent_update BEFORE UPDATE OF %2 ON %3 FOR EACH ROW "
                           "WHEN NEW.%2 IS NOT OLD.%2 AND %4")
                    .arg(name, key, parent, named)
                + stillNamed};
}

QString SqlDialect::renewedReferenceTriggers(const QString& child, const QString& column, const QString& parent,
                                             const QString& key) const
{
    // PostgreSQL's own references name themselves already.
    if (m_driver == Driver::PostgreSQL)
        return QString();
    const QString name = QStringLiteral("fk_%1_%2").arg(child, column);
    QStringList statements;
    for (const char* trigger : {"insert", "update", "parent_delete", "parent_update"})
        statements << QStringLiteral("DROP TRIGGER IF EXISTS %1_%2").arg(name, QLatin1String(trigger));
    statements << referenceTriggers(child, column, parent, key);
    return statements.join(QStringLiteral(";\n"));
}

void SqlDialect::ensureNameFunctions(Database& database) const
{
    if (m_driver == Driver::PostgreSQL)
        ensureNameKeyFunction(database);
}

QString SqlDialect::codeCollation() const
{
    // BINARY compares by code, as "C" does on PostgreSQL.
    return m_driver == Driver::SQLite ? QStringLiteral("COLLATE BINARY") : QStringLiteral("COLLATE \"C\"");
}

QString SqlDialect::deletionNote(const QString& table, const QString& key, const QString& nameColumn,
                                 bool withFunction) const
{
    const QString name = QStringLiteral("deleted_%1").arg(table);
    QStringList statements;
    // Noted again with the entry's name: the trigger noting the key alone goes.
    if (!nameColumn.isEmpty())
        statements << (m_driver == Driver::SQLite ? QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name)
                                                  : QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(name, table));
    if (m_driver == Driver::SQLite) {
        statements << (nameColumn.isEmpty()
                           ? QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 FOR EACH ROW BEGIN "
                                            "INSERT OR IGNORE INTO DeletedCodes (sCodeTable, sCodeKey) "
                                            "VALUES ('%3', trim(CAST(OLD.%4 AS TEXT))); END")
                                 .arg(name, table, table.toLower(), key)
                           : QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 FOR EACH ROW BEGIN "
                                            "INSERT INTO DeletedCodes (sCodeTable, sCodeKey, sCodeName) "
                                            "VALUES ('%3', trim(CAST(OLD.%4 AS TEXT)), trim(CAST(OLD.%5 AS TEXT))) "
                                            "ON CONFLICT (sCodeTable, sCodeKey) DO UPDATE SET sCodeName = "
                                            "excluded.sCodeName WHERE DeletedCodes.sCodeName IS NOT excluded.sCodeName; "
                                            "END")
                                 .arg(name, table, table.toLower(), key, nameColumn));
        return statements.join(QStringLiteral(";\n"));
    }
    // The row's key, and its name where one is given, are read by their
    // columns' names, given to the trigger. The function made with the names
    // writes the column that holds them, which came with it.
    if (withFunction && nameColumn.isEmpty())
        statements << QStringLiteral(
            "CREATE OR REPLACE FUNCTION note_deleted_code() RETURNS trigger LANGUAGE plpgsql AS "
            "'BEGIN INSERT INTO DeletedCodes (sCodeTable, sCodeKey) "
            "VALUES (lower(TG_TABLE_NAME), btrim(to_jsonb(OLD) ->> TG_ARGV[0])) ON CONFLICT DO NOTHING; "
            "RETURN OLD; END'");
    else if (withFunction)
        statements << QStringLiteral(
            "CREATE OR REPLACE FUNCTION note_deleted_code() RETURNS trigger LANGUAGE plpgsql AS "
            "'BEGIN INSERT INTO DeletedCodes (sCodeTable, sCodeKey, sCodeName) "
            "VALUES (lower(TG_TABLE_NAME), btrim(to_jsonb(OLD) ->> TG_ARGV[0]), "
            "CASE WHEN TG_NARGS > 1 THEN btrim(to_jsonb(OLD) ->> TG_ARGV[1]) END) "
            "ON CONFLICT (sCodeTable, sCodeKey) DO UPDATE SET sCodeName = excluded.sCodeName "
            "WHERE excluded.sCodeName IS NOT NULL AND DeletedCodes.sCodeName IS DISTINCT FROM excluded.sCodeName; "
            "RETURN OLD; END'");
    statements << (nameColumn.isEmpty()
                       ? QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 FOR EACH ROW EXECUTE FUNCTION "
                                        "note_deleted_code('%3')")
                             .arg(name, table, key.toLower())
                       : QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 FOR EACH ROW EXECUTE FUNCTION "
                                        "note_deleted_code('%3', '%4')")
                             .arg(name, table, key.toLower(), nameColumn.toLower()));
    return statements.join(QStringLiteral(";\n"));
}

const QRegularExpression& SqlDialect::allowNullPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("\\{ALLOW\\s+NULL\\s+(\\w+)\\s*\\(\\s*(\\w+(?:\\s*,\\s*\\w+)*)\\s*\\)\\s*\\}"));
    return pattern;
}

QString SqlDialect::allowedNull(const QString& table, const QStringList& columns) const
{
    QStringList changes;
    for (const QString& column : columns)
        changes << QStringLiteral("ALTER COLUMN %1 DROP NOT NULL").arg(checkedIdentifier(column.trimmed()));
    return QStringLiteral("ALTER TABLE %1 %2").arg(checkedIdentifier(table), changes.join(QStringLiteral(", ")));
}

namespace {

// `sql` with each match of `pattern` put as `replacement` makes it.
QString replacedEach(const QString& sql, const QRegularExpression& pattern,
                     const std::function<QString(const QRegularExpressionMatch&)>& replacement)
{
    QString replaced;
    qsizetype from = 0;
    for (auto match = pattern.globalMatch(sql); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        replaced += sql.mid(from, found.capturedStart() - from) + replacement(found);
        from = found.capturedEnd();
    }
    return replaced + sql.mid(from);
}

} // namespace

const QRegularExpression& SqlDialect::addCheckPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("\\{ADD\\s+CHECK\\s+(\\w+)\\s+(\\w+)\\s*\\((.*?)\\)\\s*\\}"),
        QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

const QRegularExpression& SqlDialect::requireValuePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("\\{REQUIRE\\s+VALUE\\s+(\\w+)\\s*\\(\\s*(\\w+(?:\\s*,\\s*\\w+)*)\\s*\\)\\s*\\}"));
    return pattern;
}

bool SqlDialect::carryOut(Database& database, const QString& statement) const
{
    if (m_driver != Driver::SQLite)
        return false;
    const QString trimmed = statement.trimmed();
    const auto whole = [&](const QRegularExpressionMatch& found) {
        return found.hasMatch() && found.capturedStart() == 0 && found.capturedLength() == trimmed.size();
    };
    if (const QRegularExpressionMatch found = addCheckPattern().match(trimmed); whole(found)) {
        rebuildAddingCheck(database, checkedIdentifier(found.captured(1)), checkedIdentifier(found.captured(2)),
                           found.captured(3));
        return true;
    }
    const auto columnsOf = [](const QRegularExpressionMatch& found) {
        QStringList columns;
        for (const QString& column : found.captured(2).split(QLatin1Char(',')))
            columns << checkedIdentifier(column.trimmed());
        return columns;
    };
    if (const QRegularExpressionMatch found = requireValuePattern().match(trimmed); whole(found)) {
        rebuildRequiringValue(database, checkedIdentifier(found.captured(1)), columnsOf(found));
        return true;
    }
    const QRegularExpressionMatch found = allowNullPattern().match(trimmed);
    if (!whole(found))
        return false;
    rebuildAllowingNull(database, checkedIdentifier(found.captured(1)), columnsOf(found));
    return true;
}

QString SqlDialect::translateDdl(const QString& sql) const
{
    // {REFERENCE child (column) TO parent (key)} declares a reference on
    // tables that may hold rows; {RENEW REFERENCE ...} writes SQLite's
    // triggers of one declared before again, as a reference is written now;
    // {RESTORE REFERENCE ...} declares again one set aside, listing nothing;
    // {ORPHANS ...} only lists the rows already naming a missing key, for a
    // reference the program keeps without the schema.
    static const QRegularExpression reference(QStringLiteral(
        "\\{(RENEW\\s+REFERENCE|RESTORE\\s+REFERENCE|REFERENCE|ORPHANS)\\s+(\\w+)\\s*\\(\\s*(\\w+)\\s*\\)\\s+TO\\s+"
        "(\\w+)\\s*\\(\\s*(\\w+)\\s*\\)\\s*\\}"));
    // {NOTE DELETIONS table (key)}: each row deleted from the table leaves its
    // key in DeletedCodes, whichever path deletes it; {NOTE DELETIONS table
    // (key, name)} notes the table's deletions again, each with its name.
    static const QRegularExpression deletions(QStringLiteral(
        "\\{NOTE\\s+DELETIONS\\s+(\\w+)\\s*\\(\\s*(\\w+)\\s*(?:,\\s*(\\w+)\\s*)?\\)\\s*\\}"));
    QString noted;
    qsizetype notedFrom = 0;
    for (auto match = deletions.globalMatch(sql); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        noted += sql.mid(notedFrom, found.capturedStart() - notedFrom);
        const QString nameColumn = found.captured(3);
        noted += deletionNote(checkedIdentifier(found.captured(1)), checkedIdentifier(found.captured(2)),
                              nameColumn.isEmpty() ? QString() : checkedIdentifier(nameColumn), notedFrom == 0);
        notedFrom = found.capturedEnd();
    }
    if (notedFrom > 0)
        return translateDdl(noted + sql.mid(notedFrom));
    // {KEY INDEX index ON table (column)}: the index on a text column's key
    // as rows naming a list of texts are read (stored_keys.h); with NAMING
    // NUMBERS, of a text column naming a list numbered by whole numbers.
    static const QRegularExpression keyIndex(QStringLiteral(
        "\\{KEY\\s+INDEX\\s+(\\w+)\\s+ON\\s+(\\w+)\\s*\\(\\s*(\\w+)\\s*\\)\\s*(NAMING\\s+NUMBERS\\s*)?\\}"));
    if (keyIndex.match(sql).hasMatch())
        return translateDdl(replacedEach(sql, keyIndex, [this](const QRegularExpressionMatch& found) {
            return indexedKeyStatement(*this, found.captured(1), found.captured(2), found.captured(3),
                                       !found.captured(4).isEmpty());
        }));
    // {NUMBER ROWS table (column) BY (order)}: rows alike in every column
    // are told apart by the place each is stored at, which each database
    // names in its own way.
    static const QRegularExpression numbered(QStringLiteral(
        "\\{NUMBER\\s+ROWS\\s+(\\w+)\\s*\\(\\s*(\\w+)\\s*\\)\\s+BY\\s*\\((.*?)\\)\\s*\\}"),
        QRegularExpression::DotMatchesEverythingOption);
    if (numbered.match(sql).hasMatch())
        return translateDdl(replacedEach(sql, numbered, [this](const QRegularExpressionMatch& found) {
            const QString place = m_driver == Driver::SQLite ? QStringLiteral("rowid") : QStringLiteral("ctid");
            const QString table = checkedIdentifier(found.captured(1));
            return QStringLiteral("UPDATE %1 SET %2 = numbered.n FROM (SELECT %3 AS r, ROW_NUMBER() OVER "
                                  "(ORDER BY %4, %3) AS n FROM %1) numbered WHERE %1.%3 = numbered.r")
                .arg(table, checkedIdentifier(found.captured(2)), place, found.captured(3).trimmed());
        }));
    static const QRegularExpression restricted(QStringLiteral("\\{RESTRICT\\s+REFERENCES\\s*\\}"));
    if (restricted.match(sql).hasMatch())
        return translateDdl(QString(sql).replace(restricted, restrictedReferences()));
    // {SET ASIDE REFERENCE child (column)}: the reference declared on the
    // column is not kept until {RESTORE REFERENCE ...} declares it again,
    // for rows written meanwhile with what they named before.
    static const QRegularExpression setAside(
        QStringLiteral("\\{SET\\s+ASIDE\\s+REFERENCE\\s+(\\w+)\\s*\\(\\s*(\\w+)\\s*\\)\\s*\\}"));
    if (setAside.match(sql).hasMatch())
        return translateDdl(replacedEach(sql, setAside, [this](const QRegularExpressionMatch& found) {
            return referenceSetAside(checkedIdentifier(found.captured(1)), checkedIdentifier(found.captured(2)));
        }));
    if (m_driver == Driver::PostgreSQL && addCheckPattern().match(sql).hasMatch())
        return translateDdl(replacedEach(sql, addCheckPattern(), [](const QRegularExpressionMatch& found) {
            return QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 CHECK (%3)")
                .arg(checkedIdentifier(found.captured(1)), checkedIdentifier(found.captured(2)), found.captured(3));
        }));
    if (m_driver == Driver::PostgreSQL && requireValuePattern().match(sql).hasMatch())
        return translateDdl(replacedEach(sql, requireValuePattern(), [](const QRegularExpressionMatch& found) {
            QStringList changes;
            for (const QString& column : found.captured(2).split(QLatin1Char(',')))
                changes << QStringLiteral("ALTER COLUMN %1 SET NOT NULL").arg(checkedIdentifier(column.trimmed()));
            return QStringLiteral("ALTER TABLE %1 %2")
                .arg(checkedIdentifier(found.captured(1)), changes.join(QStringLiteral(", ")));
        }));
    if (m_driver == Driver::PostgreSQL && allowNullPattern().match(sql).hasMatch())
        return translateDdl(replacedEach(sql, allowNullPattern(), [this](const QRegularExpressionMatch& found) {
            return allowedNull(found.captured(1), found.captured(2).split(QLatin1Char(',')));
        }));
    QString out;
    qsizetype from = 0;
    for (auto match = reference.globalMatch(sql); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        out += sql.mid(from, found.capturedStart() - from);
        const QString kind = found.captured(1);
        for (int name = 2; name <= 5; ++name)
            checkedIdentifier(found.captured(name));
        if (kind == QLatin1String("ORPHANS"))
            out += listedOrphans(found.captured(2), found.captured(3), found.captured(4), found.captured(5));
        else if (kind.startsWith(QLatin1String("RENEW")))
            out += renewedReferenceTriggers(found.captured(2), found.captured(3), found.captured(4), found.captured(5));
        else if (kind.startsWith(QLatin1String("RESTORE")))
            out += m_driver == Driver::PostgreSQL
                       ? referenceConstraint(found.captured(2), found.captured(3), found.captured(4), found.captured(5))
                       : renewedReferenceTriggers(found.captured(2), found.captured(3), found.captured(4),
                                                  found.captured(5));
        else
            out += addedReference(found.captured(2), found.captured(3), found.captured(4), found.captured(5));
        from = found.capturedEnd();
    }
    out += sql.mid(from);
    // {KEY OF column} and its kin: a view reads a stored key as every reader does.
    out = storedKeysWritten(*this, out);
    out.replace(QLatin1String("{BLOB}"), m_driver == Driver::SQLite ? QLatin1String("BLOB") : QLatin1String("BYTEA"));
    // A key the database numbers itself on insert.
    out.replace(QLatin1String("{IDENTITY}"), m_driver == Driver::SQLite
                                                 ? QLatin1String("INTEGER PRIMARY KEY AUTOINCREMENT")
                                                 : QLatin1String("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
    out.replace(QLatin1String("{CODE_ORDER}"), codeCollation());
    out.replace(QLatin1String("{NAME_ORDER}"), m_driver == Driver::SQLite ? QStringLiteral("COLLATE BINARY")
                                                                          : QStringLiteral("COLLATE \"C\" NULLS FIRST"));
    return out;
}

QString SqlDialect::byCode(const QString& expression) const
{
    return QStringLiteral("(%1) %2").arg(expression, codeCollation());
}

QString SqlDialect::beginTransaction() const
{
    // IMMEDIATE takes SQLite's write lock at once, so two workstations saving at
    // the same moment wait for each other instead of failing half-way.
    return m_driver == Driver::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

QString SqlDialect::beginReadTransaction() const
{
    return m_driver == Driver::SQLite ? QStringLiteral("BEGIN DEFERRED") : QStringLiteral("BEGIN READ ONLY");
}

QString SqlDialect::exclusiveTableLock(const QString& table) const
{
    // SQLite's BEGIN IMMEDIATE has taken the write lock of the whole database.
    return m_driver == Driver::PostgreSQL
               ? QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(checkedIdentifier(table))
               : QString();
}

QString SqlDialect::keyLock() const
{
    // SQLite's BEGIN IMMEDIATE holds the write lock; no second writer gets this far.
    return m_driver == Driver::PostgreSQL ? QStringLiteral("SELECT pg_advisory_xact_lock(?)") : QString();
}

QString SqlDialect::keyLocks() const
{
    return m_driver == Driver::PostgreSQL
               ? QStringLiteral("SELECT COUNT(pg_advisory_xact_lock(k.n)) FROM %1 k").arg(numberList())
               : QString();
}

QString SqlDialect::sharedKeyLocks() const
{
    return m_driver == Driver::PostgreSQL
               ? QStringLiteral("SELECT COUNT(pg_advisory_xact_lock_shared(k.n)) FROM %1 k").arg(numberList())
               : QString();
}

QString SqlDialect::numberList() const
{
    // The list is bound as a JSON array of numbers.
    return m_driver == Driver::PostgreSQL
               ? QStringLiteral("(SELECT CAST(value AS BIGINT) AS n FROM json_array_elements_text(CAST(? AS json)))")
               : QStringLiteral("(SELECT CAST(value AS INTEGER) AS n FROM json_each(?))");
}

QString SqlDialect::textList() const
{
    // The list is bound as a JSON array of strings.
    return m_driver == Driver::PostgreSQL
               ? QStringLiteral("(SELECT value AS t FROM json_array_elements_text(CAST(? AS json)))")
               : QStringLiteral("(SELECT value AS t FROM json_each(?))");
}

QString SqlDialect::upperCaseLetters(const QString& expression) const
{
    // SQLite's upper() changes a to z alone.
    return m_driver == Driver::PostgreSQL
               ? QStringLiteral("translate(%1, 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ')").arg(expression)
               : QStringLiteral("upper(%1)").arg(expression);
}

QString SqlDialect::keyTryLock() const
{
    return m_driver == Driver::PostgreSQL ? QStringLiteral("SELECT pg_try_advisory_xact_lock(?)") : QString();
}

QString SqlDialect::rowLock(const QString& select) const
{
    return m_driver == Driver::PostgreSQL ? select + QStringLiteral(" FOR UPDATE") : QString();
}

QString SqlDialect::keyLockThenRowLock(const QString& table, const QString& condition) const
{
    // The lock's subquery names no row, so it is taken once, as the filter
    // ahead of the scan, before any row is locked: in the order of the two
    // statements this stands for.
    return m_driver == Driver::PostgreSQL
               ? QStringLiteral("SELECT 1 FROM %1 WHERE (SELECT pg_advisory_xact_lock(?)) IS NOT NULL AND (%2) FOR UPDATE")
                     .arg(table, condition)
               : QString();
}

QString SqlDialect::writeRightsColumns() const
{
    return m_driver == Driver::PostgreSQL
               ? QStringLiteral("has_table_privilege('SchemaVersion', 'UPDATE'), current_setting('transaction_read_only')")
               : QStringLiteral("1, 'off'");
}

QString SqlDialect::gatherStatistics() const
{
    // The tables of the schema the connection works in: other schemas of the
    // database (other schools, copies) are neither read nor kept waiting. A
    // table is sampled when it holds another number of rows than its
    // statistics say (counting is far cheaper than sampling them all). One
    // never sampled and still empty is left so: the server then plans for a
    // table that may fill, not for one known to be empty.
    return m_driver == Driver::PostgreSQL
               ? QStringLiteral("DO $$ DECLARE t record; n bigint; BEGIN FOR t IN SELECT c.relname, c.reltuples "
                                "FROM pg_class c JOIN pg_namespace s ON s.oid = c.relnamespace "
                                "WHERE s.nspname = current_schema() AND c.relkind IN ('r', 'p') LOOP "
                                "EXECUTE format('SELECT count(*) FROM %I', t.relname) INTO n; "
                                "IF n <> t.reltuples AND (n > 0 OR t.reltuples > 0) THEN "
                                "EXECUTE format('ANALYZE %I', t.relname); END IF; END LOOP; END $$")
               : QString();
}

QString SqlDialect::gatherStatistics(const QStringList& tables) const
{
    QStringList names;
    for (const QString& table : tables)
        names << checkedIdentifier(table);
    return m_driver == Driver::PostgreSQL && !names.isEmpty()
               ? QStringLiteral("ANALYZE %1").arg(names.join(QStringLiteral(", ")))
               : QString();
}

bool SqlDialect::transactionAborted(const QSqlDatabase& handle) const
{
    if (m_driver != Driver::PostgreSQL || !handle.driver())
        return false;
    PGconn* connection = postgresConnectionOf(handle);
    if (connection)
        return PQtransactionStatus(connection) == PQTRANS_INERROR;
    // A driver that does not show its connection is asked the server's way:
    // every statement of an aborted transaction fails.
    QSqlQuery probe(handle);
    return !probe.exec(QStringLiteral("SELECT 1"));
}

QString SqlDialect::nameOrder(const QString& expression, Qt::SortOrder order, const QString& storedKey) const
{
    // A stored key is ordered as it stands, so that an index of the column
    // (which can call no function of the program) holds the order.
    const QString key = storedKey.isEmpty() ? QStringLiteral("name_key(%1)").arg(expression) : storedKey;
    const bool descending = order == Qt::DescendingOrder;
    if (m_driver == Driver::SQLite) {
        // BINARY orders by code, as "C" does on PostgreSQL.
        const QString direction = descending ? QStringLiteral(" DESC") : QString();
        return QStringLiteral("%3 COLLATE BINARY%2, (%1) COLLATE BINARY%2").arg(expression, direction, key);
    }
    // Under the "C" collation comparison is by code, so the order does not
    // depend on the database's or the column's collation.
    const QString direction = descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST");
    return QStringLiteral("%3 COLLATE \"C\"%2, (%1) COLLATE \"C\"%2").arg(expression, direction, key);
}

} // namespace db
