#include "platform/db/unheld_keys.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/stored_keys.h"

#include <QStringList>
#include <algorithm>

namespace db {

namespace {

// Candidates searched in one statement: as many as are wanted at first,
// since the largest plus one is free but for a number deleted or named; then
// more at a time over a run of such numbers.
constexpr int kMostCandidates = 512;

// The candidate of the list k, as a number (column n) or as the text a key
// of text is read as (column t).
struct Candidate {
    bool text = false;

    QString asNumber() const
    {
        return text ? numberOfKeySql(QStringLiteral("k.t")) : QStringLiteral("k.n");
    }
    // Joined to a text rather than cast, so that it takes no type of its own:
    // SQLite compares it with an index on an expression only so.
    QString asText() const { return text ? QStringLiteral("k.t") : QStringLiteral("(k.n || '')"); }
};

// The rows holding candidate k of the list `table` keyed by `column`, a
// condition each: its own rows, and the rows of every reference to its key,
// the kind of row aside (a number named by a row of any kind stays named),
// each searched through the index made on the key as read (a text column's)
// or on the column itself; then the record of deleted codes, searched by its
// key (a number as its deletion noted it) or by its key as read. A list
// keeping its numbers as texts (kitchen items) is read by the number each
// text holds.
QStringList holdingConditions(Database& database, const QString& table, const QString& column, const Candidate& candidate)
{
    const SqlDialect& dialect = database.dialect();
    const QString own = QStringLiteral("r.") + checkedIdentifier(column);
    QStringList conditions{QStringLiteral("SELECT 1 FROM %1 r WHERE %2 = %3")
                               .arg(checkedIdentifier(table),
                                    candidate.text ? textKeySql(dialect, own)
                                                   : entryNumberSql(database, table, column, QStringLiteral("r")),
                                    candidate.text ? candidate.asText() : candidate.asNumber())};
    for (const ScannedReference& reference : scannedReferences(database)) {
        if (reference.parentTable.compare(table, Qt::CaseInsensitive) != 0
            || reference.parentKey.compare(column, Qt::CaseInsensitive) != 0)
            continue;
        const KeyReading reading =
            keyReadingOf(database, reference.table, reference.column, reference.parentTable, reference.parentKey);
        const QString named = namedKeySql(dialect, reading, QStringLiteral("r.") + checkedIdentifier(reference.column));
        conditions << QStringLiteral("SELECT 1 FROM %1 r WHERE %2 = %3")
                          .arg(checkedIdentifier(reference.table), named,
                               reading.namingText ? candidate.asText() : candidate.asNumber());
    }
    // A list keeping its numbers as texts noted each deletion as its text
    // ('07'): the number it spells is compared, among that list's deletions.
    const bool numbersAsText = !candidate.text && isTextColumn(database, table, column);
    const QString deletedKey = candidate.text ? textKeySql(dialect, QStringLiteral("d.sCodeKey"))
                               : numbersAsText ? numberSpelledSql(QStringLiteral("d.sCodeKey"))
                                               : QStringLiteral("d.sCodeKey");
    for (const char* record : {"DeletedCodes", "EarlierGoneCodes"})
        conditions << QStringLiteral("SELECT 1 FROM %1 d WHERE d.sCodeTable = ? AND %2 = %3")
                          .arg(QLatin1String(record), deletedKey,
                               numbersAsText ? candidate.asNumber() : candidate.asText());
    return conditions;
}

// The candidates held: for each candidate, a search of each condition's
// rows that stops at the first row found. Asked as a value, a row's search
// is never turned into a join or a table read whole into a hash: it stays a
// search for each candidate, whatever the database makes of the tables' sizes.
BoundQuery heldKeysQuery(Database& database, const QString& table, const QString& column, const Candidate& candidate,
                         const QString& candidates)
{
    // Made once while the schema and the references registered stand (the
    // program registers them all as it starts): a save asks for it at each
    // new key, and the references it is made from are many.
    const QString fact = QStringLiteral("heldKeys %1.%2 %3 %4/%5")
                             .arg(table.toLower(), column.toLower(), candidate.text ? QStringLiteral("t") : QStringLiteral("n"))
                             .arg(codeReferences().size())
                             .arg(schemaReferences().size());
    QString sql;
    if (const std::any* known = database.knownSchemaFact(fact)) {
        sql = std::any_cast<QString>(*known);
    } else {
        QStringList searches;
        for (const QString& condition : holdingConditions(database, table, column, candidate))
            searches << QStringLiteral("(%1 LIMIT 1) IS NOT NULL").arg(condition);
        const QString list = candidate.text ? database.dialect().textList() : database.dialect().numberList();
        sql = QStringLiteral("SELECT %1 FROM %2 k WHERE %3")
                  .arg(candidate.text ? QStringLiteral("k.t") : QStringLiteral("k.n"), list,
                       searches.join(QStringLiteral(" OR ")));
        database.noteSchemaFact(fact, sql);
    }
    const QString record = table.toLower();
    return {sql, {candidates, record, record}};
}

} // namespace

QString entryNumberSql(Database& database, const QString& table, const QString& column, const QString& alias)
{
    const QString stored = alias + QLatin1Char('.') + checkedIdentifier(column);
    return isTextColumn(database, table, column) ? QStringLiteral("CAST(%1 AS INTEGER)").arg(stored) : stored;
}

BoundQuery heldNumbersQuery(Database& database, const QString& table, const QString& column,
                            const QList<qlonglong>& candidates)
{
    return heldKeysQuery(database, table, column, Candidate{false}, numberListValue(candidates));
}

QSet<qlonglong> heldNumbers(Database& database, const QString& table, const QString& column,
                            const QList<qlonglong>& candidates)
{
    QSet<qlonglong> held;
    if (candidates.isEmpty())
        return held;
    const BoundQuery query = heldNumbersQuery(database, table, column, candidates);
    for (const QVariantList& row : database.readAll(query.sql, query.params).rows)
        held.insert(row.value(0).toLongLong());
    return held;
}

QSet<QString> heldTextKeys(Database& database, const QString& table, const QString& column,
                           const QStringList& candidates)
{
    QSet<QString> held;
    if (candidates.isEmpty())
        return held;
    QStringList keys;
    for (const QString& candidate : candidates)
        keys << textKeyOf(candidate);
    const BoundQuery query = heldKeysQuery(database, table, column, Candidate{true}, textListValue(keys));
    for (const QVariantList& row : database.readAll(query.sql, query.params).rows)
        held.insert(row.value(0).toString());
    QSet<QString> given;
    for (const QString& candidate : candidates)
        if (held.contains(textKeyOf(candidate)))
            given.insert(candidate);
    return given;
}

QList<qlonglong> unheldNumbers(Database& database, const QString& table, const QString& column, qlonglong from,
                               qlonglong limit, int count, std::optional<qlonglong> own)
{
    QList<qlonglong> free;
    qlonglong next = from;
    qlonglong searched = std::clamp(count, 1, kMostCandidates);
    while (free.size() < count && next <= limit) {
        QList<qlonglong> candidates;
        for (; candidates.size() < searched && next <= limit; ++next)
            candidates << next;
        const QSet<qlonglong> held = heldNumbers(database, table, column, candidates);
        for (const qlonglong candidate : std::as_const(candidates))
            if (free.size() < count && (candidate == own || !held.contains(candidate)))
                free << candidate;
        searched = std::min<qlonglong>(std::max<qlonglong>(searched * 8, count - free.size()), kMostCandidates);
    }
    return free;
}

} // namespace db
