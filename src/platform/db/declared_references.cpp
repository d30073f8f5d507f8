/*
 * Gathers the single-column references of the connected database into one list, whichever database
 * it is. The driver decides which catalogue reader runs: PostgreSQL answers from one query, while
 * SQLite needs its declared keys and the text of its triggers put together. The result is sorted,
 * cleared of repeats by table and column, and noted on the connection, so later calls return the
 * noted list without a query.
 */
#include "platform/db/declared_references.h"

#include "platform/db/database.h"

#include <QRegularExpression>
#include <algorithm>

namespace db {

namespace {

QVector<DeclaredReference> serverReferences(Database& database)
{
    QVector<DeclaredReference> found;
    // conkey and confkey list the columns of each side in matching order; cardinality 1 makes
    // their first elements the whole reference, so a reference of several columns is left out
    // rather than cut short.
    const QueryRows rows = database.readAll(QStringLiteral(
        "SELECT cl.relname, a.attname, pcl.relname, pa.attname FROM pg_constraint c "
        "JOIN pg_class cl ON cl.oid = c.conrelid JOIN pg_namespace n ON n.oid = cl.relnamespace "
        "JOIN pg_class pcl ON pcl.oid = c.confrelid "
        "JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1] "
        "JOIN pg_attribute pa ON pa.attrelid = c.confrelid AND pa.attnum = c.confkey[1] "
        "WHERE c.contype = 'f' AND n.nspname = current_schema() AND cardinality(c.conkey) = 1"));
    for (const QVariantList& row : rows.rows)
        found.push_back({row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                         row.value(3).toString()});
    return found;
}

QVector<DeclaredReference> sqliteReferences(Database& database)
{
    QVector<DeclaredReference> found;
    // pragma_foreign_key_list: id, seq, table, from, to, ...; a reference of
    // several columns has rows of seq above 0.
    const QueryRows declared = database.readAll(QStringLiteral(
        "SELECT m.name, f.* FROM sqlite_master m, pragma_foreign_key_list(m.name) f WHERE m.type = 'table' "
        "AND NOT EXISTS (SELECT 1 FROM pragma_foreign_key_list(m.name) g WHERE g.id = f.id AND g.seq > 0)"));
    for (const QVariantList& row : declared.rows)
        found.push_back({row.value(0).toString(), row.value(4).toString(), row.value(3).toString(),
                         row.value(5).toString()});
    // The triggers sql_dialect.cpp writes for a reference added later.
    static const QRegularExpression insertCheck(QStringLiteral(
        "NOT\\s+EXISTS\\s*\\(\\s*SELECT\\s+1\\s+FROM\\s+(\\w+)\\s+WHERE\\s+(\\w+)\\s*=\\s*NEW\\.(\\w+)\\s*\\)"),
                                                QRegularExpression::CaseInsensitiveOption);
    // An underscore matches any character in LIKE, so it is escaped to be taken literally.
    const QueryRows triggers = database.readAll(QStringLiteral(
        "SELECT tbl_name, sql FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'fk\\_%\\_insert' ESCAPE '\\'"));
    for (const QVariantList& row : triggers.rows) {
        // For "NOT EXISTS (SELECT 1 FROM subjects WHERE code = NEW.subject)" the captures are
        // subjects, code and subject: parent table, parent key, own column. A trigger worded
        // otherwise adds nothing.
        const QRegularExpressionMatch match = insertCheck.match(row.value(1).toString());
        if (match.hasMatch())
            found.push_back({row.value(0).toString(), match.captured(3), match.captured(1), match.captured(2)});
    }
    return found;
}

} // namespace

QVector<DeclaredReference> declaredReferences(Database& database)
{
    // Read from the catalogue once while the schema stands: the list of rows
    // naming deleted entries and every new key ask for them again and again.
    static const QString fact = QStringLiteral("declaredReferences");
    // The type asked for must stay the one noted at the end, as any_cast throws on another.
    if (const std::any* known = database.knownSchemaFact(fact))
        return std::any_cast<QVector<DeclaredReference>>(*known);
    QVector<DeclaredReference> found =
        database.driver() == Driver::PostgreSQL ? serverReferences(database) : sqliteReferences(database);
    const auto key = [](const DeclaredReference& reference) {
        return std::make_pair(reference.table.toLower(), reference.column.toLower());
    };
    // std::unique drops only neighbours, so the sort must use the same lower-case key.
    std::sort(found.begin(), found.end(), [&](const DeclaredReference& a, const DeclaredReference& b) {
        return key(a) < key(b);
    });
    // A declared reference with a trigger of its own, renewed, is one reference.
    found.erase(std::unique(found.begin(), found.end(),
                            [&](const DeclaredReference& a, const DeclaredReference& b) { return key(a) == key(b); }),
                found.end());
    database.noteSchemaFact(fact, found);
    return found;
}

} // namespace db
