#include "support/planted_rows.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/db/unique_keys.h"
#include "shell/mod_main.h"
#include "support/earlier_release.h"
#include "support/written_tables.h"

#include <QDate>
#include <QRegularExpression>

namespace testsupport {

namespace {

db::Database& plantedOn()
{
    return modMain::gcnMain();
}

bool onServer()
{
    return plantedOn().driver() == db::Driver::PostgreSQL;
}

// A value of the column's type standing for nothing.
QVariant nought(const ColumnShape& column, const QString& type)
{
    if (column.text)
        return QStringLiteral("");
    // Also catches timestamp types, since their name contains "time"; what no test here matches
    // falls through to 0.
    if (type.contains(QLatin1String("date")) || type.contains(QLatin1String("time")))
        return QDate(2025, 1, 1);
    if (type.contains(QLatin1String("bool")))
        return false;
    return 0;
}

QString typeOf(const QString& table, const QString& column)
{
    // Both statements take the table first and the column second, so one parameter list serves
    // either database.
    const QString sql = onServer()
                            ? QStringLiteral("SELECT lower(data_type) FROM information_schema.columns WHERE "
                                             "table_schema = current_schema() AND lower(table_name) = lower(?) AND "
                                             "lower(column_name) = lower(?)")
                            : QStringLiteral("SELECT lower(type) FROM pragma_table_info(?) WHERE lower(name) = lower(?)");
    return plantedOn().scalar(sql, {table, column}).toString();
}

} // namespace

QVector<ColumnShape> columnShapes(const QString& table)
{
    QVector<ColumnShape> shapes;
    if (onServer()) {
        const db::QueryRows rows = plantedOn().readAll(
            QStringLiteral("SELECT column_name, lower(data_type), is_nullable, column_default, "
                           "COALESCE(character_maximum_length, 0) FROM information_schema.columns WHERE "
                           "table_schema = current_schema() AND lower(table_name) = lower(?) ORDER BY ordinal_position"),
            {table});
        for (const QVariantList& row : rows.rows) {
            const QString type = row.value(1).toString();
            // The flags go by parts of the type's name: "character varying" counts as text through
            // "char", and "bigint" and "smallint" count as whole numbers through "int".
            shapes.push_back({row.value(0).toString(),
                              type.contains(QLatin1String("char")) || type == QLatin1String("text"),
                              type.contains(QLatin1String("int")), row.value(2).toString() == QLatin1String("NO"),
                              !row.value(3).isNull(), row.value(4).toInt()});
        }
        return shapes;
    }
    // Takes the first number in brackets: "varchar(50)" gives 50. "numeric(10,2)" would give 10,
    // which is why the length is kept below only for text columns.
    static const QRegularExpression length(QStringLiteral("\\((\\d+)"));
    const db::QueryRows rows = plantedOn().readAll(
        QStringLiteral("SELECT name, lower(type), \"notnull\", dflt_value, pk FROM pragma_table_info(?) ORDER BY cid"),
        {table});
    // The pk value is 0 for a column outside the primary key and otherwise its place in the key,
    // counted from 1, so this counts the key's columns.
    const auto keyColumns = std::count_if(rows.rows.cbegin(), rows.rows.cend(),
                                          [](const QVariantList& row) { return row.value(4).toInt() > 0; });
    for (const QVariantList& row : rows.rows) {
        const QString type = row.value(1).toString();
        const QRegularExpressionMatch limit = length.match(type);
        const bool text = type.contains(QLatin1String("char")) || type.contains(QLatin1String("text"));
        // A lone whole-number key SQLite numbers itself.
        const bool numbered = type == QLatin1String("integer") && row.value(4).toInt() == 1 && keyColumns == 1;
        // A self-numbered key is reported as not required even when declared NOT NULL, so plantRow
        // leaves it out of the INSERT and SQLite assigns the number.
        shapes.push_back({row.value(0).toString(), text, type.contains(QLatin1String("int")),
                          row.value(2).toInt() != 0 && !numbered, !row.value(3).isNull(),
                          text && limit.hasMatch() ? limit.captured(1).toInt() : 0});
    }
    return shapes;
}

void plantRow(const QString& table, const QVariantMap& values)
{
    const QString name = db::checkedIdentifier(table);
    QStringList ownKeys;
    // Only keys of a single column are gathered: a column of a wider key may repeat a value as
    // long as the whole combination differs.
    for (const QStringList& key : db::uniqueKeysOf(plantedOn(), table))
        if (key.size() == 1)
            ownKeys << key.first();
    QStringList columns;
    QVariantList bound;
    // The walk follows the schema's columns, not the caller's map, so a name in the map that
    // matches no column is passed over without an error.
    for (const ColumnShape& column : columnShapes(table)) {
        QVariant value;
        bool named = false;
        for (auto at = values.cbegin(); at != values.cend(); ++at)
            if (at.key().compare(column.name, Qt::CaseInsensitive) == 0) {
                value = at.value();
                // Kept apart from the value, so that a null the caller gives is bound as NULL,
                // even for a required column, and not taken for a column left out.
                named = true;
            }
        if (!named) {
            // Columns that may be null or have a default stay out of the statement, and the
            // database fills them.
            if (!column.required || column.hasDefault)
                continue;
            value = nought(column, typeOf(table, column.name));
            // A number a key holds once (a loan's), nought taken already.
            if (column.whole && ownKeys.contains(column.name, Qt::CaseInsensitive))
                value = plantedOn().scalar(QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM %1 WHERE %2 = 0) "
                                                          "THEN max(%2) + 1 ELSE 0 END FROM %1")
                                               .arg(name, db::checkedIdentifier(column.name)));
        }
        columns << column.name;
        bound << value;
    }
    // A row whose every column the table fills itself.
    writeAsEarlierRelease(table,
                          columns.isEmpty()
                              ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(name)
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(name, columns.join(QStringLiteral(", ")), db::placeholders(columns.size())),
                          bound);
}

QMap<QString, int> tableCounts()
{
    db::Database& database = plantedOn();
    QStringList tables;
    // On a server whose test databases note the tables written, the others
    // are empty as the migrated schema left them: only the written are counted.
    if (onServer()
        && database.scalar(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = 'test_notes'")).isValid()) {
        for (const QString& table : writtentables::read(database).written)
            tables << table.toLower();
    } else {
        // The underscore is escaped because LIKE takes a bare one for any character, which would
        // also hide a table whose name merely starts with "sqlite" and some other letter.
        tables = database.firstColumnTexts(
            onServer() ? QStringLiteral("SELECT lower(table_name) FROM information_schema.tables WHERE table_schema = "
                                        "current_schema() AND table_type = 'BASE TABLE' ORDER BY 1")
                       : QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                        "'sqlite\\_%' ESCAPE '\\' ORDER BY 1"));
    }
    // With no tables the joined statement would be empty text, so the empty map is returned before
    // anything is run.
    QMap<QString, int> found;
    if (tables.isEmpty())
        return found;
    QStringList counts;
    // For tables a and b the statement becomes SELECT 'a', count(*) FROM a UNION ALL SELECT 'b',
    // count(*) FROM b. A table name cannot be a bound value, so each passes through
    // checkedIdentifier before it is written in.
    for (const QString& table : tables)
        counts << QStringLiteral("SELECT '%1', count(*) FROM %1").arg(db::checkedIdentifier(table));
    // Leaving out zeros makes a table that was written and then emptied look the same as one never
    // written, whichever way the tables were listed.
    for (const QVariantList& row : database.readAll(counts.join(QStringLiteral(" UNION ALL "))).rows)
        if (row.value(1).toInt() != 0)
            found.insert(row.value(0).toString(), row.value(1).toInt());
    return found;
}

} // namespace testsupport
