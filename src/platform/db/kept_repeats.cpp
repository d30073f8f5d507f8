#include "platform/db/kept_repeats.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/declared_references.h"
#include "platform/db/orphan_keys.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/sql_dialect.h"
#include "platform/db/stored_keys.h"
#include "platform/db/unique_keys.h"

#include <QSet>
#include <any>

namespace db {

namespace {

const QString kRepeatUnchanged = QStringLiteral("nothing is changed.");

// The unique keys of the table that hold the column: those a row written
// in the entry's spelling would repeat. Read once for the connection while
// the schema stands: the list asks at every page of words and every mend.
QVector<QStringList> keysHolding(Database& database, const QString& table, const QString& column)
{
    const QString fact = QStringLiteral("uniqueKeysHolding %1.%2").arg(table.toLower(), column.toLower());
    if (const std::any* known = database.knownSchemaFact(fact))
        return std::any_cast<QVector<QStringList>>(*known);
    QVector<QStringList> keys;
    for (const QStringList& key : uniqueKeysOf(database, table))
        if (key.contains(column, Qt::CaseInsensitive))
            keys << key;
    database.noteSchemaFact(fact, keys);
    return keys;
}

QVector<QStringList> keysHolding(Database& database, const OrphanRows& group)
{
    return keysHolding(database, group.table, group.column);
}

// Whether the columns of `a` and `b` (aliases, or a table's name) hold the
// same value or both none, in each of `columns`.
QString sameValuesSql(const QStringList& columns, const QString& a, const QString& b)
{
    QStringList same;
    for (const QString& column : columns) {
        const QString name = checkedIdentifier(column);
        same << QStringLiteral("(%1.%3 = %2.%3 OR (%1.%3 IS NULL AND %2.%3 IS NULL))").arg(a, b, name);
    }
    return same.isEmpty() ? QStringLiteral("1 = 1") : same.join(QStringLiteral(" AND "));
}

QStringList without(const QStringList& columns, const QString& column)
{
    QStringList rest;
    for (const QString& other : columns)
        if (other.compare(column, Qt::CaseInsensitive) != 0)
            rest << other;
    return rest;
}

// Whether `a` and `b` hold the same values in every column of one of the
// keys but `column`, which tells a repeat from its twin.
QString sameKeySql(const QVector<QStringList>& keys, const QString& column, const QString& a, const QString& b)
{
    QStringList any;
    for (const QStringList& key : keys)
        any << QStringLiteral("(%1)").arg(sameValuesSql(without(key, column), a, b));
    return any.join(QStringLiteral(" OR "));
}

// A reference naming rows of a table by its own key: a line of it.
struct LineReference {
    QString table;
    QString column;
};

// The lines naming rows of the table through its own key: every reference
// registered or declared to it, and the columns its mend names as its lines.
QVector<LineReference> linesOf(Database& database, const CodeTable& own, const OrphanMend& mend)
{
    QVector<LineReference> lines;
    QSet<QString> seen;
    const auto add = [&](const QString& table, const QString& column) {
        const QString key = table.toLower() + QLatin1Char('.') + column.toLower();
        if (!seen.contains(key) && table.compare(own.table, Qt::CaseInsensitive) != 0) {
            seen.insert(key);
            lines.push_back({table, column});
        }
    };
    for (const CodeReference& reference : codeReferences() + schemaReferences())
        if (reference.codeTable.compare(own.table, Qt::CaseInsensitive) == 0)
            add(reference.table, reference.column);
    for (const DeclaredReference& reference : declaredReferences(database))
        if (reference.parentTable.compare(own.table, Qt::CaseInsensitive) == 0
            && reference.parentKey.compare(own.keyColumn, Qt::CaseInsensitive) == 0)
            add(reference.table, reference.column);
    for (const QString& named : mend.linesGoWith + mend.linesJoinedWith)
        if (named.contains(QLatin1Char('.')))
            add(named.section(QLatin1Char('.'), 0, 0), named.section(QLatin1Char('.'), 1));
    return lines;
}

// Where the office changes the rows of the table, for a refusal to name.
QString windowOf(const OrphanRows& group)
{
    const std::optional<RowWords> words = rowWordsOf(group.table, group.column);
    return words && !words->window.isEmpty() ? words->window : QStringLiteral("the window where it is entered");
}

// One row of the group's table in words, by its identity.
QString rowInWords(Database& database, const OrphanRows& group, const QString& id, const QVariant& key)
{
    const std::optional<CodeReference> reference = orphanReferenceOf(group);
    return rowsInWords(database, group.table, group.column, reference ? reference->users : group.table,
                       QStringLiteral("r.%1 = ?").arg(id), {key});
}

CodeRefusal differingRefusal(Database& database, const OrphanRows& group, const QString& id, const QVariant& repeat,
                             const QVariant& twin, const QString& what)
{
    return CodeRefusal(QStringLiteral("The %1 cannot be joined to the %2, stored once: %3, which joining would lose. "
                                      "Make the one stored once hold what this one does in %4, then take this one out "
                                      "again: %5")
                           .arg(rowInWords(database, group, id, repeat), rowInWords(database, group, id, twin), what,
                                windowOf(group), kRepeatUnchanged));
}

// The repeat's lines go to its twin: a line saying what a line of the twin
// says already (the same in every column) goes instead; one saying
// otherwise is refused. Gives the tables written.
QStringList moveLines(Database& database, const OrphanRows& group, const QVector<LineReference>& lines,
                      const QString& id, const QVariant& repeat, const QVariant& twin)
{
    QStringList written;
    for (const LineReference& line : lines) {
        const QString table = checkedIdentifier(line.table);
        const QString column = checkedIdentifier(line.column);
        // What a line says: its columns but the head it names and a number
        // of its own (a schedule's row number), which tells lines apart only.
        const QVector<QStringList> lineKeys = uniqueKeysOf(database, line.table);
        QStringList others = without(columnsOf(database, line.table), line.column);
        for (const QStringList& key : lineKeys)
            if (key.size() == 1)
                others = without(others, key.constFirst());
        for (const QStringList& key : lineKeys) {
            if (!key.contains(line.column, Qt::CaseInsensitive))
                continue;
            const QString sameKey = sameValuesSql(without(key, line.column), QStringLiteral("l"), QStringLiteral("m"));
            if (database
                    .scalar(QStringLiteral("SELECT 1 FROM %1 l JOIN %1 m ON m.%2 = ? AND %3 WHERE l.%2 = ? AND NOT (%4) "
                                           "LIMIT 1")
                                .arg(table, column, sameKey, sameValuesSql(others, QStringLiteral("l"), QStringLiteral("m"))),
                            {twin, repeat})
                    .isValid()) {
                const std::optional<CodeReference> reference = referenceOn(line.table, line.column);
                throw differingRefusal(database, group, id, repeat, twin,
                                       QStringLiteral("each holds %1 saying otherwise for the same entry")
                                           .arg(reference ? QStringLiteral("a line of its %1").arg(reference->users)
                                                          : QStringLiteral("a line")));
            }
            database.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND EXISTS (SELECT 1 FROM %1 m WHERE m.%2 = ? "
                                         "AND %3)")
                              .arg(table, column,
                                   sameValuesSql(without(key, line.column), QStringLiteral("m"), table)),
                          {repeat, twin});
        }
        try {
            if (database.execAffected(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, column),
                                      {twin, repeat})
                > 0)
                written << line.table;
        } catch (const DbError& error) {
            // A line written into the twin at another workstation since it was read.
            if (error.kind() != DbError::Kind::DuplicateKey)
                throw;
            // The server's transaction reads nothing more after a refused statement.
            throw CodeRefusal(QStringLiteral("The row these repeat, stored once, was given a line at another "
                                             "workstation meanwhile: take them out again: %1")
                                  .arg(kRepeatUnchanged));
        }
    }
    return written;
}

// What a value holds: nothing where it is null, or a text of blanks.
bool holdsValue(const QVariant& value, bool text)
{
    return !value.isNull() && (!text || !keyWithoutTrailingBlanks(value.toString()).isEmpty());
}

bool sameValue(const QVariant& a, const QVariant& b, bool text)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return text ? keyWithoutTrailingBlanks(a.toString()) == keyWithoutTrailingBlanks(b.toString())
                : a.toString() == b.toString();
}

// The repeat's own values beside its key: each the twin holds already, or
// the twin lacks and is given; one the twin holds otherwise is refused.
void keepValues(Database& database, const OrphanRows& group, const QStringList& keyColumns, const QString& id,
                const QVariant& repeat, const QVariant& twin)
{
    QStringList columns;
    for (const QString& column : columnsOf(database, group.table))
        if (column.compare(id, Qt::CaseInsensitive) != 0 && !keyColumns.contains(column, Qt::CaseInsensitive))
            columns << column;
    if (columns.isEmpty())
        return;
    QStringList read;
    for (const QString& alias : {QStringLiteral("g"), QStringLiteral("s")})
        for (const QString& column : columns)
            read << QStringLiteral("%1.%2").arg(alias, checkedIdentifier(column));
    const std::optional<QVariantList> values =
        database.firstRow(QStringLiteral("SELECT %1 FROM %2 g, %2 s WHERE g.%3 = ? AND s.%3 = ?")
                              .arg(read.join(QStringLiteral(", ")), checkedIdentifier(group.table), id),
                          {repeat, twin});
    if (!values)
        return;
    QStringList given;
    QStringList differing;
    for (qsizetype at = 0; at < columns.size(); ++at) {
        const bool text = isTextColumn(database, group.table, columns.at(at));
        const QVariant mine = values->value(at);
        const QVariant twins = values->value(at + columns.size());
        if (!holdsValue(mine, text) || sameValue(mine, twins, text))
            continue;
        if (holdsValue(twins, text)) {
            const std::optional<CodeReference> reference = referenceOn(group.table, columns.at(at));
            const std::optional<CodeTable> list = reference ? registeredCodeTable(reference->codeTable) : std::nullopt;
            differing << (list ? list->words : columns.at(at).toLower());
        } else {
            given << columns.at(at);
        }
    }
    if (!differing.isEmpty())
        throw differingRefusal(database, group, id, repeat, twin,
                               QStringLiteral("each holds another %1").arg(differing.join(QStringLiteral(", "))));
    if (given.isEmpty())
        return;
    QStringList set;
    QVariantList params;
    for (const QString& column : given) {
        set << QStringLiteral("%1 = (SELECT g.%1 FROM %2 g WHERE g.%3 = ?)")
                   .arg(checkedIdentifier(column), checkedIdentifier(group.table), id);
        params << repeat;
    }
    params << twin;
    database.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                      .arg(checkedIdentifier(group.table), set.join(QStringLiteral(", ")), id),
                  params);
}

} // namespace

BoundQuery repeatedEntriesStatementOf(Database& database, const ListedReference& listed)
{
    const ReferenceKeys& keys = listed.keys;
    // A number has one form: only keys kept as text name an entry in another.
    if (!keys.reading.namingText || listed.texts.isEmpty())
        return {};
    const ScannedReference& reference = keys.reference;
    const QString parentKey = QStringLiteral("p.") + checkedIdentifier(reference.parentKey);
    return {QStringLiteral("SELECT k.t, %1 FROM %2 k JOIN %3 p ON %4")
                .arg(parentKey, database.dialect().textList(), checkedIdentifier(reference.parentTable),
                     namesEntrySql(database.dialect(), keys.reading, QStringLiteral("k.t"), parentKey)),
            {textListValue(listed.texts)}};
}

QHash<qsizetype, KeptRepeat> keptRepeatsOf(Database& database, const QVector<OrphanRows>& groups)
{
    QHash<qsizetype, KeptRepeat> repeats;
    // The upgrade writes every key in its entry's spelling but where a
    // unique key would then refuse the row: the groups of other columns are
    // passed over at no cost.
    QVector<OrphanRows> mayRepeat;
    QVector<qsizetype> placeOf;
    for (qsizetype at = 0; at < groups.size(); ++at)
        if (!keysHolding(database, groups.at(at)).isEmpty()) {
            mayRepeat << groups.at(at);
            placeOf << at;
        }
    if (mayRepeat.isEmpty())
        return repeats;
    for (const ListedReference& listed : groupsByReference(database, mayRepeat)) {
        const ScannedReference& reference = listed.keys.reference;
        const BoundQuery statement = repeatedEntriesStatementOf(database, listed);
        if (statement.sql.isEmpty())
            continue;
        const bool deleted = repeatsAreDeleted(
            orphanMendOf(reference.table, reference.column).value_or(OrphanMend{}), reference.table);
        for (const QVariantList& row : database.readAll(statement.sql, statement.params).rows) {
            const QString spelling = storedKeyOfEntry(listed.keys.reading, row.value(1)).toString();
            // The entry's own spelling: the entry made again, which ends the group.
            if (spelling == row.value(0).toString())
                continue;
            for (const qsizetype at : listed.placesOfKey.value(row.value(0).toString()))
                repeats.insert(placeOf.at(at), {row.value(1), spelling, deleted});
        }
    }
    return repeats;
}

std::optional<KeptRepeat> keptRepeatOf(Database& database, const OrphanRows& group)
{
    const QHash<qsizetype, KeptRepeat> repeats = keptRepeatsOf(database, {group});
    if (const auto found = repeats.constFind(0); found != repeats.cend())
        return found.value();
    return std::nullopt;
}

bool repeatsAreDeleted(const OrphanMend& mend, const QString& table)
{
    if (mend.takeOut != OrphanTakeOut::DeleteRows || mend.deletedIn.isEmpty() || keptRowsOf(table))
        return false;
    for (const QString& lines : mend.linesGoWith)
        if (keptRowsOf(lines.section(QLatin1Char('.'), 0, 0)))
            return false;
    return true;
}

bool repeatsHaveLines(const OrphanRows& group)
{
    const std::optional<CodeTable> own = registeredCodeTable(group.table);
    return own && own->keyColumn.compare(group.column, Qt::CaseInsensitive) != 0;
}

BoundQuery twinExistsCondition(Database& database, const OrphanRows& group, const KeptRepeat& repeat,
                               const QString& alias)
{
    const QVector<QStringList> keys = keysHolding(database, group);
    if (keys.isEmpty())
        return {};
    const QString outer = alias.isEmpty() ? checkedIdentifier(group.table) : alias;
    return {QStringLiteral("EXISTS (SELECT 1 FROM %1 twin WHERE twin.%2 = ? AND (%3))")
                .arg(checkedIdentifier(group.table), checkedIdentifier(group.column),
                     sameKeySql(keys, group.column, QStringLiteral("twin"), outer)),
            {repeat.spelling}};
}

BoundQuery twinsOf(Database& database, const OrphanRows& group, const KeptRepeat& repeat)
{
    const QVector<QStringList> keys = keysHolding(database, group);
    if (keys.isEmpty())
        return {};
    const BoundQuery repeats = orphanGroupRows(database, group, QStringLiteral("g"));
    return {QStringLiteral("r.%1 = ? AND EXISTS (SELECT 1 FROM %2 g WHERE %3 AND (%4))")
                .arg(checkedIdentifier(group.column), checkedIdentifier(group.table), repeats.sql,
                     sameKeySql(keys, group.column, QStringLiteral("g"), QStringLiteral("r"))),
            QVariantList{repeat.spelling} + repeats.params};
}

QString twinsInWords(Database& database, const OrphanRows& group, const KeptRepeat& repeat, const QString& users)
{
    const BoundQuery twins = twinsOf(database, group, repeat);
    if (twins.sql.isEmpty()
        || !database
                .scalar(QStringLiteral("SELECT 1 FROM %1 r WHERE %2 LIMIT 1").arg(checkedIdentifier(group.table), twins.sql),
                        twins.params)
                .isValid())
        return QString();
    return rowsInWords(database, group.table, group.column, users, twins.sql, twins.params);
}

int joinKeptRepeats(Database& database, const OrphanRows& group, const KeptRepeat& repeat, const BoundQuery& rows)
{
    const QVector<QStringList> keys = keysHolding(database, group);
    if (keys.isEmpty())
        return 0;
    const std::optional<CodeTable> own = registeredCodeTable(group.table);
    const QString id = own ? checkedIdentifier(own->keyColumn) : database.dialect().rowIdentity();
    const QString table = checkedIdentifier(group.table);
    // Each repeat with its twin, both held against another workstation's
    // change until the join commits.
    const QString pairs = QStringLiteral("SELECT g.%1, s.%1 FROM %2 g JOIN %2 s ON s.%3 = ? AND (%4) WHERE g.%1 IN "
                                         "(SELECT %1 FROM %2 WHERE %5)")
                              .arg(id, table, checkedIdentifier(group.column),
                                   sameKeySql(keys, group.column, QStringLiteral("g"), QStringLiteral("s")), rows.sql);
    const QString locked = database.dialect().rowLock(pairs);
    const QueryRows found =
        database.readAll(locked.isEmpty() ? pairs : locked, QVariantList{repeat.spelling} + rows.params);
    QStringList keyColumns{group.column};
    for (const QStringList& key : keys)
        keyColumns += key;
    const QVector<LineReference> lines =
        own ? linesOf(database, *own, orphanMendOf(group.table, group.column).value_or(OrphanMend{}))
            : QVector<LineReference>{};
    int joined = 0;
    for (const QVariantList& pair : found.rows) {
        const QVariant repeatRow = pair.value(0);
        const QVariant twinRow = pair.value(1);
        keepValues(database, group, keyColumns, id, repeatRow, twinRow);
        for (const QString& written : moveLines(database, group, lines, id, repeatRow, twinRow))
            database.announceChange(written);
        joined += database.execAffected(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, id), {repeatRow});
    }
    return joined;
}

} // namespace db
