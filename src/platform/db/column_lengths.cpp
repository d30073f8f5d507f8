#include "platform/db/column_lengths.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/row_chunks.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariantList>
#include <algorithm>
#include <optional>
#include <utility>

namespace db {

namespace {

QHash<QString, int>& columnLengthRegistry()
{
    static QHash<QString, int> lengths;
    return lengths;
}

// The registry's columns by table (lower case), as the schema spells them.
QHash<QString, QStringList>& columnsByTable()
{
    static QHash<QString, QStringList> columns;
    return columns;
}

QString registryKey(const QString& table, const QString& column)
{
    return table.toLower() + QLatin1Char('.') + column.toLower();
}

// SQLite keeps the declared type: varchar(50), char(3), nvarchar(20), text ...
bool declaredText(const QString& type, TextColumn& column)
{
    static const QRegularExpression limited(
        QStringLiteral("^\\s*(n?varchar|character\\s+varying|varying\\s+character|n?char|character|nchar)\\s*\\(\\s*(\\d+)\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch found = limited.match(type); found.hasMatch()) {
        const QString name = found.captured(1).toLower();
        column.length = found.captured(2).toInt();
        column.fixed = !name.contains(QLatin1String("var"));
        return true;
    }
    return type.contains(QLatin1String("char"), Qt::CaseInsensitive)
        || type.contains(QLatin1String("text"), Qt::CaseInsensitive)
        || type.contains(QLatin1String("clob"), Qt::CaseInsensitive);
}

QString refusalText(const TextColumn& column)
{
    return QStringLiteral("value too long for type %1(%2)")
        .arg(column.fixed ? QStringLiteral("character") : QStringLiteral("character varying"))
        .arg(column.length);
}

// A NUMERIC(precision, scale) column of an SQLite table.
struct NumericColumn {
    QString table;
    QString column;
    int precision = 0;
    int scale = 0;
};

// What a table's triggers check: its limited text columns and its NUMERIC columns.
struct TableLimits {
    std::vector<TextColumn> texts;
    std::vector<NumericColumn> numbers;
};

bool declaredNumeric(const QString& type, NumericColumn& column)
{
    static const QRegularExpression limited(
        QStringLiteral("^\\s*(numeric|decimal)\\s*\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = limited.match(type);
    if (!found.hasMatch())
        return false;
    column.precision = found.captured(2).toInt();
    column.scale = found.captured(3).isEmpty() ? 0 : found.captured(3).toInt();
    return column.precision > 0 && column.scale >= 0 && column.scale <= column.precision;
}

// PostgreSQL's own words, so DbError tells the largest number the field holds.
QString refusalText(const NumericColumn& column)
{
    return QStringLiteral("numeric field overflow: A field with precision %1, scale %2 must round to an absolute "
                          "value less than 10^%3")
        .arg(column.precision)
        .arg(column.scale)
        .arg(column.precision - column.scale);
}

// The smallest magnitude that rounds, at the column's scale, to 10^(precision - scale).
QString overflowBound(const NumericColumn& column)
{
    const int whole = column.precision - column.scale;
    return (whole > 0 ? QString(whole, QLatin1Char('9')) : QStringLiteral("0")) + QLatin1Char('.')
        + QString(column.scale, QLatin1Char('9')) + QLatin1Char('5');
}

// One check of a column: the condition that refuses its value, and the words.
struct ColumnCheck {
    QString refused;
    QString message;
};

// SQLite parses every trigger of the schema at each opening of the database, so
// a table's checks are one statement: a CASE that takes the columns in a fixed
// order (texts in table order, then numbers) and raises the first broken
// limit's words. Neighbouring columns with the same words share one branch,
// which leaves the first broken column's words as they are.
QString triggerSql(const QString& table, const QString& name, const QString& event, const TableLimits& limits)
{
    std::vector<ColumnCheck> checks;
    // rtrim without a second argument takes away blanks, as PostgreSQL lets
    // trailing blanks beyond the length through.
    for (const TextColumn& column : limits.texts)
        checks.push_back({QStringLiteral("length(rtrim(NEW.%1))>%2").arg(column.column).arg(column.length),
                          refusalText(column)});
    for (const NumericColumn& column : limits.numbers)
        checks.push_back({QStringLiteral("abs(NEW.%1)>=%2").arg(column.column, overflowBound(column)),
                          refusalText(column)});
    QString sql = QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT CASE").arg(name, event, table);
    for (std::size_t first = 0; first < checks.size();) {
        std::size_t next = first + 1;
        QString refused = checks[first].refused;
        for (; next < checks.size() && checks[next].message == checks[first].message; ++next)
            refused += QStringLiteral(" OR ") + checks[next].refused;
        sql += QStringLiteral(" WHEN %1 THEN RAISE(ABORT,'%2')").arg(refused, checks[first].message);
        first = next;
    }
    return sql + QStringLiteral(" END; END");
}

// A column of a table whose triggers check it: a limited text or a NUMERIC
// column, as its declared type says; any other column adds nothing.
void addLimit(TableLimits& limits, const QString& table, const QString& name, const QString& type)
{
    TextColumn text{table, name};
    NumericColumn number{table, name};
    if (declaredText(type, text)) {
        if (text.length > 0)
            limits.texts.push_back(text);
    } else if (declaredNumeric(type, number)) {
        limits.numbers.push_back(number);
    }
}

// The two triggers of a table with limits, each as (name, statement).
std::vector<std::pair<QString, QString>> lengthTriggers(const QString& table, const TableLimits& limits)
{
    QStringList names;
    for (const TextColumn& column : limits.texts)
        names << column.column;
    for (const NumericColumn& column : limits.numbers)
        names << column.column;
    std::vector<std::pair<QString, QString>> triggers;
    const std::pair<QString, QString> events[] = {
        {table + QStringLiteral("_length_insert"), QStringLiteral("INSERT")},
        {table + QStringLiteral("_length_update"), QStringLiteral("UPDATE OF ") + names.join(QStringLiteral(", "))}};
    for (const auto& [name, event] : events)
        triggers.emplace_back(name, triggerSql(table, name, event, limits));
    return triggers;
}

// The table recordColumnLengths keeps the registry in.
const char* const kKeptLengthsTable =
    "CREATE TABLE IF NOT EXISTS SchemaColumnLengths (sversion VARCHAR(200) NOT NULL, "
    "stable VARCHAR(128) NOT NULL, scolumn VARCHAR(128) NOT NULL, nlength INTEGER NOT NULL, "
    "nfixed INTEGER NOT NULL, nposition INTEGER NOT NULL, PRIMARY KEY (stable, scolumn))";

// Every column of the SQLite schema with its declared type, which SQLite keeps
// as written: (table, column) each with the type as the column's third value.
QSqlQuery declaredColumns(Database& database)
{
    return database.exec(
        QStringLiteral("SELECT m.name, p.name, p.type FROM sqlite_master m, pragma_table_info(m.name) p "
                       "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY m.name, p.cid"));
}

} // namespace

std::vector<TextColumn> textColumns(Database& database)
{
    std::vector<TextColumn> columns;
    if (database.driver() == Driver::PostgreSQL) {
        QSqlQuery query = database.exec(QStringLiteral(
            "SELECT c.table_name, c.column_name, c.character_maximum_length, c.data_type "
            "FROM information_schema.columns c JOIN information_schema.tables t "
            "ON t.table_schema = c.table_schema AND t.table_name = c.table_name "
            "WHERE c.table_schema = current_schema() AND t.table_type = 'BASE TABLE' "
            "AND c.data_type IN ('character varying', 'character', 'text') "
            "ORDER BY c.table_name, c.ordinal_position"));
        while (query.next())
            columns.push_back({query.value(0).toString(), query.value(1).toString(), query.value(2).toInt(),
                               query.value(3).toString() == QLatin1String("character")});
        return columns;
    }
    QSqlQuery query = declaredColumns(database);
    while (query.next()) {
        TextColumn column{query.value(0).toString(), query.value(1).toString()};
        if (declaredText(query.value(2).toString(), column))
            columns.push_back(column);
    }
    return columns;
}

namespace {

// Each table's name is lowered once, not once for each of its columns.
void fillRegistry(const std::vector<TextColumn>& columns)
{
    QHash<QString, int> lengths;
    QHash<QString, QStringList> byTable;
    lengths.reserve(qsizetype(columns.size()));
    QString table;
    QString tableKey;
    QStringList* names = nullptr;
    for (const TextColumn& column : columns) {
        if (!names || column.table != table) {
            table = column.table;
            tableKey = table.toLower();
            names = &byTable[tableKey];
            tableKey += QLatin1Char('.');
        }
        lengths.insert(tableKey + column.column.toLower(), column.length);
        *names << column.column;
    }
    columnLengthRegistry() = std::move(lengths);
    columnsByTable() = std::move(byTable);
}

// What recordColumnLengths kept, as read at an opening: the positions, tables,
// columns and lengths each as one text of blank-separated words, in one order.
// They become the registry when it is first asked, so that opening the
// database reads one row and builds nothing.
struct KeptRegistryText {
    QString positions;
    QString tables;
    QString columns;
    QString lengths;
};

std::optional<KeptRegistryText>& unreadRegistryText()
{
    static std::optional<KeptRegistryText> text;
    return text;
}

// A connection whose kept lengths are read when the registry is first asked.
struct UnreadKeptLengths {
    Database* database = nullptr;
    QString schemaVersion;
};

std::optional<UnreadKeptLengths>& unreadKeptLengths()
{
    static std::optional<UnreadKeptLengths> unread;
    return unread;
}

void forgetUnreadRegistry()
{
    unreadRegistryText().reset();
    unreadKeptLengths().reset();
}

// Nothing in the registry until what replaces it is read.
void emptyRegistry()
{
    columnLengthRegistry().clear();
    columnsByTable().clear();
    forgetUnreadRegistry();
}

void readKeptLengthsNow()
{
    std::optional<UnreadKeptLengths>& unread = unreadKeptLengths();
    // Closed for now (the connection is opened again on the same object).
    if (!unread || !unread->database->isOpen())
        return;
    const UnreadKeptLengths from = *unread;
    unread.reset();
    if (loadRecordedColumnLengths(*from.database, from.schemaVersion))
        return;
    try {
        // Nothing kept for this schema (an update stopped before keeping
        // them): the schema itself says the same, more slowly.
        loadColumnLengths(*from.database);
    } catch (const DbError&) {
        // Asked inside a transaction PostgreSQL has already failed: the
        // next question after it asks again.
        unread = from;
    }
}

void fillRegistryFromKeptText()
{
    readKeptLengthsNow();
    std::optional<KeptRegistryText>& text = unreadRegistryText();
    if (!text)
        return;
    const auto words = [](const QString& list) { return QStringView(list).split(QLatin1Char(' ')); };
    const QList<QStringView> positions = words(text->positions);
    const QList<QStringView> tables = words(text->tables);
    const QList<QStringView> columns = words(text->columns);
    const QList<QStringView> lengths = words(text->lengths);
    std::vector<std::pair<int, TextColumn>> kept;
    if (tables.size() == positions.size() && columns.size() == positions.size() && lengths.size() == positions.size()) {
        kept.reserve(positions.size());
        for (qsizetype i = 0; i < positions.size(); ++i)
            kept.push_back({positions[i].toInt(), {tables[i].toString(), columns[i].toString(), lengths[i].toInt()}});
    }
    text.reset();
    // An aggregate promises no order: the schema's order is put back from the positions.
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TextColumn> registry;
    registry.reserve(kept.size());
    for (auto& [position, column] : kept)
        registry.push_back(std::move(column));
    fillRegistry(registry);
}

} // namespace

void loadColumnLengths(Database& database)
{
    forgetUnreadRegistry();
    fillRegistry(textColumns(database));
}

QString recordedColumnLengthsQuery(const Database& database)
{
    // One row: the schemas the kept rows belong to (all this one when the
    // least and the greatest are), and each column of the rows as one text (a
    // word a row, all in the same order).
    const QString words = database.driver() == Driver::PostgreSQL ? QStringLiteral("string_agg(%1::text, ' ')")
                                                                  : QStringLiteral("group_concat(%1, ' ')");
    return QStringLiteral("SELECT min(sversion), max(sversion), %1, %2, %3, %4 FROM SchemaColumnLengths")
        .arg(words.arg(QLatin1String("nposition")), words.arg(QLatin1String("stable")),
             words.arg(QLatin1String("scolumn")), words.arg(QLatin1String("nlength")));
}

bool useRecordedColumnLengths(const QVariantList& row, const QString& schemaVersion)
{
    if (row.size() < 6 || row.at(0).toString() != schemaVersion || row.at(1).toString() != schemaVersion)
        return false;
    KeptRegistryText text{row.at(2).toString(), row.at(3).toString(), row.at(4).toString(), row.at(5).toString()};
    if (text.positions.isEmpty())
        return false;
    emptyRegistry();
    unreadRegistryText() = std::move(text);
    return true;
}

void readRecordedColumnLengthsWhenAsked(Database& database, const QString& schemaVersion)
{
    emptyRegistry();
    unreadKeptLengths() = UnreadKeptLengths{&database, schemaVersion};
}

void forgetColumnLengthsToRead(const Database& database)
{
    if (unreadKeptLengths() && unreadKeptLengths()->database == &database)
        unreadKeptLengths().reset();
}

bool loadRecordedColumnLengths(Database& database, const QString& schemaVersion)
{
    // Without values to bind, it costs one round trip on a new connection.
    const auto read = [&] { return database.firstRow(recordedColumnLengthsQuery(database)).value_or(QVariantList()); };
    QVariantList row;
    try {
        if (database.transactionDepth() == 0) {
            row = read();
        } else {
            // A missing table must not spoil the caller's transaction on PostgreSQL.
            Transaction attempt(database);
            row = read();
            attempt.commit();
        }
    } catch (const DbError&) {
        // Kept by no earlier opening: a database migrated before the registry was kept.
        return false;
    }
    return useRecordedColumnLengths(row, schemaVersion);
}

void recordColumnLengths(Database& database, const QString& schemaVersion)
{
    const std::vector<TextColumn> columns = textColumns(database);
    Transaction transaction(database);
    database.exec(QLatin1String(kKeptLengthsTable));
    database.exec(QStringLiteral("DELETE FROM SchemaColumnLengths"));
    RowChunks rows(database, [](const QString& valueRows) {
        return QStringLiteral("INSERT INTO SchemaColumnLengths (sversion, stable, scolumn, nlength, nfixed, nposition) "
                              "VALUES ") + valueRows;
    }, QStringLiteral("(?, ?, ?, ?, ?, ?)"));
    qlonglong position = 0;
    for (const TextColumn& column : columns)
        rows.add({schemaVersion, column.table, column.column, column.length, column.fixed ? 1 : 0, position++});
    rows.finish();
    transaction.commit();
    // The registry holds what the database holds: nothing of an upgrade rolled back.
    database.afterCommit([columns] {
        forgetUnreadRegistry();
        fillRegistry(columns);
    });
}

QStringList textColumnsOf(const QString& table)
{
    fillRegistryFromKeptText();
    return columnsByTable().value(table.toLower());
}

int columnLength(const QString& table, const QString& column)
{
    fillRegistryFromKeptText();
    return columnLengthRegistry().value(registryKey(table, column), -1);
}

void enforceColumnLengths(Database& database)
{
    if (database.driver() != Driver::SQLite)
        return;
    auto checked = [](const QString& table, const QString& column) {
        return isIdentifier(table) && isIdentifier(column)
            && table.compare(QLatin1String("SchemaVersion"), Qt::CaseInsensitive) != 0
            && table.compare(QLatin1String("SchemaColumnLengths"), Qt::CaseInsensitive) != 0;
    };
    // One pass over the declared types: limited texts and NUMERIC columns.
    QMap<QString, TableLimits> limitedByTable;
    QSqlQuery declared = declaredColumns(database);
    while (declared.next()) {
        const QString table = declared.value(0).toString();
        const QString name = declared.value(1).toString();
        if (checked(table, name))
            addLimit(limitedByTable[table], table, name, declared.value(2).toString());
    }
    QHash<QString, QString> standing;
    QSqlQuery triggers = database.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger'"));
    while (triggers.next())
        standing.insert(triggers.value(0).toString(), triggers.value(1).toString());
    triggers = QSqlQuery();

    Transaction transaction(database);
    for (auto it = limitedByTable.cbegin(); it != limitedByTable.cend(); ++it) {
        if (it.value().texts.empty() && it.value().numbers.empty())
            continue;
        for (const auto& [name, sql] : lengthTriggers(it.key(), it.value())) {
            if (standing.value(name) == sql)
                continue;
            database.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name));
            database.exec(sql);
        }
    }
    transaction.commit();
}

QString lengthTriggerSampleTable()
{
    QStringList columns;
    for (const auto& [name, type] : kLengthTriggerSample)
        columns << QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(type));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(kLengthTriggerSampleName), columns.join(QStringLiteral(", ")));
}

QStringList columnLengthsSql(Driver driver)
{
    QStringList statements{QLatin1String(kKeptLengthsTable)};
    if (driver != Driver::SQLite)
        return statements;
    const QString table = QLatin1String(kLengthTriggerSampleName);
    TableLimits limits;
    for (const auto& [name, type] : kLengthTriggerSample)
        addLimit(limits, table, QLatin1String(name), QLatin1String(type));
    for (const auto& trigger : lengthTriggers(table, limits))
        statements << trigger.second;
    return statements;
}

void setAsideColumnLengths(Database& database)
{
    if (database.driver() != Driver::SQLite)
        return;
    QStringList names;
    QSqlQuery triggers = database.exec(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'trigger' AND (name LIKE '%\\_length\\_insert' ESCAPE '\\' "
        "OR name LIKE '%\\_length\\_update' ESCAPE '\\')"));
    while (triggers.next())
        names << triggers.value(0).toString();
    triggers = QSqlQuery();
    for (const QString& name : names)
        database.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(checkedIdentifier(name)));
}

} // namespace db
