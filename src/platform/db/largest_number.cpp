#include "platform/db/largest_number.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/stored_keys.h"

#include <QSet>
#include <any>
#include <QStringList>

namespace db {

namespace {

// One table's rows holding or naming numbers of the list (read through
// `alias`): the number a row holds (an SQL expression), among the rows
// meeting `where` (a condition followed by AND, or nothing for every row).
struct NumberHolder {
    QString table;
    QString alias;
    QString number;
    QString where = {};
};

// The statement and how many bounds it takes, one a table.
struct HeldNumberStatement {
    QString sql;
    int bounds = 0;
};

// The list's own rows, then the rows of every reference to its key, the kind
// of row aside (a number a row of any kind names stays named), then the words
// a row left naming none keeps of the entry it named.
QVector<NumberHolder> holdersOf(Database& database, const QString& table, const QString& column)
{
    int aliases = 0;
    const auto alias = [&aliases] { return QStringLiteral("k%1").arg(aliases++); };
    const QString own = alias();
    QVector<NumberHolder> holders{{checkedIdentifier(table), own, entryNumberSql(database, table, column, own)}};
    QSet<QString> named;
    for (const ScannedReference& reference : scannedReferences(database)) {
        if (reference.parentTable.compare(table, Qt::CaseInsensitive) != 0
            || reference.parentKey.compare(column, Qt::CaseInsensitive) != 0)
            continue;
        const QString naming = reference.table.toLower() + QLatin1Char('.') + reference.column.toLower();
        if (named.contains(naming))
            continue;
        named.insert(naming);
        const QString at = alias();
        const QString stored = at + QLatin1Char('.') + checkedIdentifier(reference.column);
        // A text names the number its digits spell; the guard keeps a text
        // spelling none from reaching a cast, which PostgreSQL would refuse.
        holders.append({checkedIdentifier(reference.table), at,
                        isTextColumn(database, reference.table, reference.column) ? numberSpelledSql(stored) : stored});
        const std::optional<OrphanMend> mend = orphanMendOf(reference.table, reference.column);
        if (!mend || mend->keptWordsColumn.isEmpty())
            continue;
        const QString kept = alias();
        const QString words = kept + QLatin1Char('.') + checkedIdentifier(mend->keptWordsColumn);
        holders.append({checkedIdentifier(reference.table), kept, numberSpelledSql(words),
                        words + QStringLiteral(" IS NOT NULL AND ")});
    }
    return holders;
}

// The largest of each table's numbers up to a bound, each a read of one end of
// an index range; then the largest of those.
HeldNumberStatement largestHeldNumberStatement(Database& database, const QString& table, const QString& column)
{
    // Made once while the schema, the references and their mends stand (the
    // program registers them all as it starts): every save numbering an entry
    // asks for it, and the references it is made from are many.
    const QString fact = QStringLiteral("largestHeldNumber %1.%2 %3/%4/%5")
                             .arg(table.toLower(), column.toLower())
                             .arg(codeReferences().size())
                             .arg(schemaReferences().size())
                             .arg(registeredOrphanMends().size());
    if (const std::any* known = database.knownSchemaFact(fact))
        return std::any_cast<HeldNumberStatement>(*known);
    QStringList parts;
    const QVector<NumberHolder> holders = holdersOf(database, table, column);
    for (const NumberHolder& holder : holders)
        parts << QStringLiteral("SELECT max(%1) AS n FROM %2 %3 WHERE %4%1 <= CAST(? AS BIGINT)")
                     .arg(holder.number, holder.table, holder.alias, holder.where);
    const HeldNumberStatement statement{
        QStringLiteral("SELECT max(held.n) FROM (%1) held").arg(parts.join(QStringLiteral(" UNION ALL "))),
        int(holders.size())};
    database.noteSchemaFact(fact, statement);
    return statement;
}

} // namespace

QString entryNumberSql(Database& database, const QString& table, const QString& column, const QString& alias)
{
    // A list keeping its numbers as texts keeps one entry a number by a unique
    // index on this cast, which every stored text therefore passes.
    const QString stored = alias + QLatin1Char('.') + checkedIdentifier(column);
    return isTextColumn(database, table, column) ? QStringLiteral("CAST(%1 AS INTEGER)").arg(stored) : stored;
}

BoundQuery largestHeldNumberQuery(Database& database, const QString& table, const QString& column, qlonglong atMost)
{
    const HeldNumberStatement statement = largestHeldNumberStatement(database, table, column);
    return {statement.sql, QVariantList(statement.bounds, atMost)};
}

std::optional<qlonglong> largestHeldNumber(Database& database, const QString& table, const QString& column,
                                           qlonglong atMost)
{
    const BoundQuery query = largestHeldNumberQuery(database, table, column, atMost);
    const QVariant found = database.scalar(query.sql, query.params);
    if (found.isNull())
        return std::nullopt;
    return found.toLongLong();
}

} // namespace db
