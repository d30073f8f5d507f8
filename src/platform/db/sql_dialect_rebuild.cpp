// SQLite's {ALLOW NULL table (column, ...)}, {REQUIRE VALUE table (column,
// ...)} and {ADD CHECK table name (condition)}: SQLite can neither drop nor
// add a column's NOT NULL nor add a check, so the table is made again from
// the definition it stored, without the one or with the others, and its
// rows, indexes and triggers are put back (a row failing the check or
// holding NULL refuses it). ALTER TABLE RENAME is not used: SQLite then
// rewrites and checks every trigger naming the table, other tables' too, and
// refuses one that names a table gone meanwhile.
#include "platform/db/sql_dialect.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"

#include <QSqlQuery>
#include <QStringList>

namespace db {

namespace {

// Reads a stored definition character by character, telling where each
// stands: inside quotes (of any kind SQLite takes) or not, and how deep in
// parentheses.
class DefinitionScan {
public:
    // Reads `c`; true when it is a plain character, outside quotes, and no
    // quote or parenthesis itself.
    bool plain(QChar c)
    {
        if (m_quote != QChar()) {
            if (c == m_quote)
                m_quote = QChar();
            return false;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            m_quote = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            return false;
        }
        if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            m_depth += c == QLatin1Char('(') ? 1 : -1;
            return false;
        }
        return true;
    }
    int depth() const { return m_depth; }

private:
    QChar m_quote;
    int m_depth = 0;
};

// The words of a column's definition outside its parentheses and quotes,
// each with where it begins: "naceno", "VARCHAR", "NOT", "NULL".
QVector<std::pair<qsizetype, QString>> topLevelWords(const QString& definition)
{
    QVector<std::pair<qsizetype, QString>> words;
    DefinitionScan scan;
    qsizetype start = -1;
    for (qsizetype at = 0; at <= definition.size(); ++at) {
        const QChar c = at < definition.size() ? definition.at(at) : QLatin1Char(' ');
        const bool word = scan.plain(c) && scan.depth() == 0 && (c.isLetterOrNumber() || c == QLatin1Char('_'));
        if (word && start < 0)
            start = at;
        if (!word && start >= 0) {
            words.push_back({start, definition.mid(start, at - start)});
            start = -1;
        }
    }
    return words;
}

// A column's definition without its NOT NULL; unchanged when it has none.
QString withoutNotNull(const QString& definition)
{
    const auto words = topLevelWords(definition);
    for (qsizetype at = 0; at + 1 < words.size(); ++at)
        if (words.at(at).second.compare(QLatin1String("NOT"), Qt::CaseInsensitive) == 0
            && words.at(at + 1).second.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
            QString before = definition.left(words.at(at).first);
            while (!before.isEmpty() && before.back().isSpace())
                before.chop(1);
            return withoutNotNull(before + definition.mid(words.at(at + 1).first + words.at(at + 1).second.size()));
        }
    return definition;
}

// A column's definition with NOT NULL; unchanged when it has it already.
QString withNotNull(const QString& definition)
{
    return withoutNotNull(definition) == definition ? definition + QStringLiteral(" NOT NULL") : definition;
}

// The stored CREATE TABLE statement with each of the columns' definitions
// changed by `change` (withoutNotNull, withNotNull).
QString definitionChangingColumns(const QString& table, const QString& created, const QStringList& columns,
                                  QString (*change)(const QString&))
{
    // The parts between the commas of the outer parentheses: the columns'
    // definitions, then the table's constraints.
    QStringList parts;
    DefinitionScan scan;
    qsizetype open = -1;
    qsizetype close = -1;
    qsizetype partFrom = 0;
    for (qsizetype at = 0; at < created.size() && close < 0; ++at) {
        const QChar c = created.at(at);
        const int depth = scan.depth();
        const bool plain = scan.plain(c);
        if (open < 0 && scan.depth() == 1) {
            open = at;
            partFrom = at + 1;
        } else if (open >= 0 && scan.depth() == 0) {
            close = at;
        }
        if (close == at || (plain && depth == 1 && c == QLatin1Char(','))) {
            parts << created.mid(partFrom, at - partFrom);
            partFrom = at + 1;
        }
    }
    if (close < 0)
        throw DbError::other(QStringLiteral("The definition of the table %1 cannot be read.").arg(table));
    QStringList missing = columns;
    for (QString& part : parts) {
        const auto words = topLevelWords(part);
        for (const QString& column : columns)
            if (!words.isEmpty() && words.first().second.compare(column, Qt::CaseInsensitive) == 0) {
                part = change(part);
                missing.removeAll(column);
            }
    }
    if (!missing.isEmpty())
        throw DbError::other(QStringLiteral("The table %1 has no column %2.").arg(table, missing.join(QStringLiteral(", "))));
    return created.left(open + 1) + parts.join(QLatin1Char(',')) + created.mid(close);
}

// The stored CREATE TABLE statement with the check added after the columns
// and constraints.
QString definitionWithCheck(const QString& table, const QString& created, const QString& name,
                            const QString& condition)
{
    DefinitionScan scan;
    qsizetype close = -1;
    for (qsizetype at = 0; at < created.size() && close < 0; ++at) {
        const int depth = scan.depth();
        scan.plain(created.at(at));
        if (depth == 1 && scan.depth() == 0)
            close = at;
    }
    if (close < 0)
        throw DbError::other(QStringLiteral("The definition of the table %1 cannot be read.").arg(table));
    return created.left(close) + QStringLiteral(", CONSTRAINT %1 CHECK (%2)").arg(name, condition) + created.mid(close);
}

QStringList storedDefinitions(Database& database, const char* type, const QString& table)
{
    QStringList definitions;
    for (const QVariantList& row :
         database
             .readAll(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = ? AND lower(tbl_name) = lower(?) "
                                     "AND sql IS NOT NULL ORDER BY rowid"),
                      {QLatin1String(type), table})
             .rows)
        definitions << row.value(0).toString();
    return definitions;
}

// Dropping a table that a foreign key names would check, or delete, the
// rows naming it: such a table is not made again.
void refuseNamedTable(Database& database, const QString& table, const QString& change)
{
    QStringList naming;
    // f.* begins id, seq, table: the table the foreign key names.
    for (const QVariantList& row : database
                                       .readAll(QStringLiteral("SELECT m.name, f.* FROM sqlite_master m "
                                                               "JOIN pragma_foreign_key_list(m.name) f "
                                                               "WHERE m.type = 'table' ORDER BY m.name"))
                                       .rows)
        if (row.value(3).toString().compare(table, Qt::CaseInsensitive) == 0 && !naming.contains(row.value(0).toString()))
            naming << row.value(0).toString();
    if (!naming.isEmpty())
        throw DbError::other(QStringLiteral("The table %1 cannot %2 here: the foreign keys of %3 name it.")
                                 .arg(table, change, naming.join(QStringLiteral(", "))));
}

// The table's one stored CREATE TABLE statement.
QString storedTable(Database& database, const QString& table)
{
    const QStringList created = storedDefinitions(database, "table", table);
    if (created.size() != 1)
        throw DbError::other(QStringLiteral("There is no table %1.").arg(table));
    return created.first();
}

// Makes the table again as `definition` says, with its rows, indexes and
// triggers; `change` says what for ("take NULL in a column") where it is
// refused.
void remakeTable(Database& database, const QString& table, const QString& definition, const QString& change)
{
    refuseNamedTable(database, table, change);
    // Read before the table goes, which takes its own indexes and triggers
    // with it; those of other tables that name it stay, and hold again once
    // it stands.
    const QStringList indexes = storedDefinitions(database, "index", table);
    const QStringList triggers = storedDefinitions(database, "trigger", table);
    QStringList names;
    for (const QVariantList& row :
         database.readAll(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table}).rows)
        names << checkedIdentifier(row.value(0).toString());
    const QString list = names.join(QStringLiteral(", "));
    // Columns without a type keep every value exactly as it was stored.
    const QString aside = QStringLiteral("temp.allow_null_rows");
    database.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(aside));
    database.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(aside, list));
    database.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(aside, list, table));
    database.exec(QStringLiteral("DROP TABLE %1").arg(table));
    database.exec(definition);
    database.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid").arg(table, list, aside));
    database.exec(QStringLiteral("DROP TABLE %1").arg(aside));
    for (const QString& statement : indexes + triggers)
        database.exec(statement);
}

} // namespace

void SqlDialect::rebuildAllowingNull(Database& database, const QString& table, const QStringList& columns) const
{
    const QString created = storedTable(database, table);
    const QString definition = definitionChangingColumns(table, created, columns, withoutNotNull);
    if (definition != created)
        remakeTable(database, table, definition, QStringLiteral("take NULL in a column"));
}

void SqlDialect::rebuildRequiringValue(Database& database, const QString& table, const QStringList& columns) const
{
    const QString created = storedTable(database, table);
    const QString definition = definitionChangingColumns(table, created, columns, withNotNull);
    if (definition != created)
        remakeTable(database, table, definition, QStringLiteral("refuse NULL in a column"));
}

void SqlDialect::rebuildAddingCheck(Database& database, const QString& table, const QString& name,
                                   const QString& condition) const
{
    const QString created = storedTable(database, table);
    const QString definition = definitionWithCheck(table, created, name, condition);
    if (definition != created)
        remakeTable(database, table, definition, QStringLiteral("take a check"));
}

} // namespace db
