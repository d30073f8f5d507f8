/*
 * Lets stored rows go on naming codes whose list entry is gone: works out which such codes a save
 * may write again, deletes a replaced set around them, and words them for windows and SQL. Values
 * are compared in C++ as trimmed texts, so a number and its text form match. The functions reading
 * gone codes share one query and need a registered list; those giving words fall back to the
 * table's name. One template underlies the wording, its parsing and its SQL form, so the three
 * agree.
 */
#include "platform/db/kept_rows.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/sql_dialect.h"

#include <QSet>

namespace db {

namespace {

// Null and blank both become the empty text, so the comparisons here cannot tell them apart.
QString valueText(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

// The separator keeps column borders in the text: without it the rows ("1", "23") and ("12", "3")
// would both read "123". A row shorter than `columns` reads as blank in the places it lacks.
QString rowText(const QVariantList& row, qsizetype columns)
{
    QStringList texts;
    for (qsizetype at = 0; at < columns; ++at)
        texts << valueText(row.value(at));
    return texts.join(QChar(0x1f));
}

} // namespace

QVector<QVariantList> keptCodesOfRows(Database& database, const QString& table, const QStringList& columns,
                                      const QString& where, const QVariantList& params,
                                      const QVector<QVariantList>& written)
{
    QStringList selected;
    for (const QString& column : columns)
        selected << checkedIdentifier(column);
    QSet<QString> stored;
    for (const QVariantList& row : database
                                       .readAll(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                                    .arg(selected.join(QStringLiteral(", ")),
                                                         checkedIdentifier(table), where),
                                                params)
                                       .rows)
        stored.insert(rowText(row, columns.size()));
    QVector<QVariantList> kept(columns.size());
    QVector<QSet<QString>> keptTexts(columns.size());
    QVector<QSet<QString>> namedAnew(columns.size());
    // With (7, A) and (8, A) stored, writing (7, A) and (8, B) keeps 7 and A, while 8 and B count
    // as named anew. Writing (7, A) and (7, B) keeps only A, because the second row names 7 anew.
    for (const QVariantList& row : written) {
        const bool asStored = stored.contains(rowText(row, columns.size()));
        for (qsizetype at = 0; at < columns.size(); ++at) {
            const QString text = valueText(row.value(at));
            if (!asStored)
                namedAnew[at].insert(text);
            else if (!keptTexts[at].contains(text)) {
                keptTexts[at].insert(text);
                kept[at] << row.value(at);
            }
        }
    }
    // Done after all written rows are seen, since a row naming a code anew may come after the
    // unchanged row that put it in `kept`.
    for (qsizetype at = 0; at < columns.size(); ++at)
        kept[at].removeIf([&](const QVariant& value) { return namedAnew[at].contains(valueText(value)); });
    return kept;
}

namespace {

// Throws for an unregistered table, so the list's table and key column that goneValues puts into
// its SQL come from the registration.
CodeTable registeredCodes(const QString& codeTable)
{
    const std::optional<CodeTable> codes = registeredCodeTable(codeTable);
    if (!codes)
        throw DbError::other(QStringLiteral("The table %1 is not a registered list of codes.").arg(codeTable));
    return *codes;
}

// The distinct values of `column` in the rows of `table` matching `where`
// that no row of the list holds, in order.
QVector<QVariantList> goneValues(Database& database, const QString& table, const QString& column,
                                 const CodeTable& codes, const QString& where, const QVariantList& params)
{
    // The parentheses around `where` keep an OR inside it from escaping the two conditions that
    // follow.
    return database
        .readAll(QStringLiteral("SELECT DISTINCT r.%1 FROM %2 r WHERE (%3) AND r.%1 IS NOT NULL "
                                "AND NOT EXISTS (SELECT 1 FROM %4 p WHERE p.%5 = r.%1) ORDER BY r.%1")
                     .arg(checkedIdentifier(column), checkedIdentifier(table), where, codes.table, codes.keyColumn),
                 params)
        .rows;
}

} // namespace

// `where` serves both a query over alias r and a DELETE with no alias, so its columns must be
// written unqualified.
QSet<QString> deleteReplacedRowsButGone(Database& database, const QString& table, const QString& column,
                                       const QString& codeTable, const QString& where, const QVariantList& params,
                                       const QVariantList& written)
{
    const CodeTable codes = registeredCodes(codeTable);
    // The set's gone codes are read under the locks of those written again:
    // the list's mend of their rows, holding a gone code's lock alone until
    // it commits, has then given them another or not begun, and waits for
    // this save to end before it does.
    lockNamedCodes(database, {NamedCodes{codes.table, written}});
    QSet<QString> writtenTexts;
    for (const QVariant& value : written)
        writtenTexts.insert(valueText(value));
    QSet<QString> kept;
    for (const QVariantList& row : goneValues(database, table, column, codes, where, params))
        if (const QString text = valueText(row.value(0)); writtenTexts.contains(text))
            kept.insert(text);
    // With nothing to keep the whole set goes, and the statement below never gets an empty list.
    if (kept.isEmpty()) {
        database.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(checkedIdentifier(table), where), params);
        return kept;
    }
    // The kept codes are bound after the values of `where`, in the order the two stand in the
    // statement.
    database.exec(QStringLiteral("DELETE FROM %1 WHERE (%2) AND rtrim(CAST(%3 AS VARCHAR(100))) NOT IN (SELECT t FROM %4 k)")
                      .arg(checkedIdentifier(table), where, checkedIdentifier(column), database.dialect().textList()),
                  QVariantList(params) << textListValue(QStringList(kept.cbegin(), kept.cend())));
    return kept;
}

QVariantList goneStoredCodes(Database& database, const QString& table, const QString& column,
                             const QString& codeTable, const QString& where, const QVariantList& params)
{
    const CodeTable codes = registeredCodes(codeTable);
    QVariantList gone;
    for (const QVariantList& row : goneValues(database, table, column, codes, where, params))
        if (!codes.noCode.isValid() || valueText(row.value(0)) != valueText(codes.noCode))
            gone << row.value(0);
    return gone;
}

namespace {

// keyOfGoneCodeName takes the text after %2 as a fixed ending, so %2 must stay the last place in
// the template.
const QString kGoneCodeName = QStringLiteral("%1 %2 - no longer exists");

QString codeWords(const QString& codeTable)
{
    const std::optional<CodeTable> table = registeredCodeTable(codeTable);
    return table ? table->words : codeTable;
}

} // namespace

QString goneCodeName(const QString& codeTable, const QVariant& key)
{
    return kGoneCodeName.arg(codeWords(codeTable), valueText(key));
}

// Gives the key as text, and nothing where the key's place is empty.
std::optional<QString> keyOfGoneCodeName(const QString& codeTable, const QString& name)
{
    // Asked of every line a save compares: most are no gone entry's words.
    static const QString ending = kGoneCodeName.mid(kGoneCodeName.indexOf(QLatin1String("%2")) + 2);
    if (!name.endsWith(ending))
        return std::nullopt;
    // Putting %1 back in the key's place and splitting there gives the fixed text on each side of
    // the key. Words that themselves held %1 would give more than two pieces, and no key is then
    // read.
    const QStringList around = kGoneCodeName.arg(codeWords(codeTable), QStringLiteral("%1")).split(QStringLiteral("%1"));
    if (around.size() != 2 || name.size() <= around.at(0).size() + around.at(1).size() || !name.startsWith(around.at(0))
        || !name.endsWith(around.at(1)))
        return std::nullopt;
    // With the words "subject", the text "subject 9001 - no longer exists" has 31 characters, 8
    // before the key and 19 after, which leaves the 4 of "9001".
    return name.mid(around.at(0).size(), name.size() - around.at(0).size() - around.at(1).size());
}

QString goneCodeNameSql(const QString& codeTable, const QString& keyExpression)
{
    const QStringList around = kGoneCodeName.arg(codeWords(codeTable), QStringLiteral("%1")).split(QStringLiteral("%1"));
    // Doubles each quote, so an apostrophe in the list's words does not end the SQL literal early.
    const auto literal = [](QString text) {
        return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    };
    return QStringLiteral("%1 || rtrim(CAST(%2 AS VARCHAR(100))) || %3")
        .arg(literal(around.value(0)), keyExpression, literal(around.value(1)));
}

// For a list whose "none" is 0, a row holding 9001 with no joined entry meets the condition; one
// holding 0 or null does not. The outer parentheses let callers combine it with other conditions.
QString goneCodeSql(const QString& codeTable, const QString& joinedKeyExpression, const QString& keyExpression)
{
    const std::optional<CodeTable> table = registeredCodeTable(codeTable);
    QString named = QStringLiteral("%1 IS NOT NULL").arg(keyExpression);
    if (table && table->noCode.isValid())
        named += QStringLiteral(" AND rtrim(CAST(%1 AS VARCHAR(100))) <> '%2'")
                     .arg(keyExpression, valueText(table->noCode).replace(QLatin1Char('\''), QStringLiteral("''")));
    return QStringLiteral("(%1 IS NULL AND %2)").arg(joinedKeyExpression, named);
}

// A row naming no code falls to the ELSE branch and shows whatever `nameExpression` gives, not the
// words for a gone code.
QString codeNameOrGoneSql(const QString& codeTable, const QString& nameExpression,
                          const QString& joinedKeyExpression, const QString& keyExpression)
{
    return QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END")
        .arg(goneCodeSql(codeTable, joinedKeyExpression, keyExpression), goneCodeNameSql(codeTable, keyExpression),
             nameExpression);
}

} // namespace db
