/*
 * Reads the text of an INSERT or UPDATE, without running it, to tell which values it writes to one
 * column. The statement is matched by pattern; an INSERT's rows are then split into items by a
 * scan that heeds brackets and quotes, while an UPDATE's assignment is found by a second pattern.
 * A placeholder is turned into its value by counting the placeholders before it, so params must be
 * in the order of the question marks. An empty list can mean that the values could not be told,
 * not that nothing is written.
 */
#include "platform/db/bound_columns.h"

#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace db {

namespace {

// The placeholders of a piece of a statement, quoted texts passed over.
int placeholdersIn(QStringView text)
{
    int found = 0;
    bool quoted = false;
    for (const QChar c : text) {
        // A doubled quote inside a text, as in 'O''Brien', flips the state twice and leaves it
        // right for what follows.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('?'))
            ++found;
    }
    return found;
}

// The items of a parenthesised list, split at its own commas: those inside
// nested brackets or quoted texts belong to their item.
QStringList topLevelItems(QStringView text)
{
    QStringList items;
    int depth = 0;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted)
            continue;
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            items << text.mid(start, at - start).trimmed().toString();
            start = at + 1;
        }
    }
    items << text.mid(start).trimmed().toString();
    return items;
}

// Where the bracket opened at `open` closes; -1 when it does not.
qsizetype closingBracket(QStringView text, qsizetype open)
{
    int depth = 0;
    bool quoted = false;
    for (qsizetype at = open; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted)
            continue;
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && --depth == 0) {
            return at;
        }
    }
    return -1;
}

// An item written as it stands: a placeholder's bound value (`index` of
// `params`), a whole number or a quoted text; none for an expression.
std::optional<QVariant> writtenValue(const QString& item, const QVariantList& params, int index)
{
    static const QRegularExpression number(QStringLiteral("^-?\\d+$"));
    // A text with a doubled quote inside does not match, so it counts as not plainly written
    // rather than being returned with the quotes still doubled.
    static const QRegularExpression text(QStringLiteral("^'([^']*)'$"));
    if (item == QLatin1String("?"))
        return index < params.size() ? std::optional<QVariant>(params.at(index)) : std::nullopt;
    if (number.match(item).hasMatch())
        return QVariant(item.toLongLong());
    if (const QRegularExpressionMatch quoted = text.match(item); quoted.hasMatch())
        return QVariant(quoted.captured(1));
    return std::nullopt;
}

// Walks the rows after VALUES one at a time and collects the column's distinct values. One row
// that cannot be read empties the whole answer, since a partial list would look complete to the
// caller.
QVariantList insertedValues(QStringView rows, const QVariantList& params, qsizetype columnAt, qsizetype columns)
{
    QVariantList values;
    QStringList seen;
    int placeholdersBefore = 0;
    qsizetype at = 0;
    while (true) {
        while (at < rows.size() && rows.at(at).isSpace())
            ++at;
        if (at >= rows.size() || rows.at(at) != QLatin1Char('('))
            break;
        const qsizetype close = closingBracket(rows, at);
        if (close < 0)
            return {};
        const QStringView row = rows.mid(at + 1, close - at - 1);
        const QStringList items = topLevelItems(row);
        if (items.size() != columns)
            return {};
        // Placeholders are numbered across all rows. For (?, lower(?), ?), (?, lower(?), ?) and
        // the third column, the first row gives 0 + 1 + 1 = 2; the second starts from 3 and gives
        // 5.
        int index = placeholdersBefore;
        for (qsizetype item = 0; item < columnAt; ++item)
            index += placeholdersIn(items.at(item));
        const std::optional<QVariant> written = writtenValue(items.at(columnAt), params, index);
        if (!written)
            return {};
        // Values are compared as trimmed text, so 7 and '7 ' count as one and the first form met
        // is kept.
        if (const QString text = written->toString().trimmed(); !seen.contains(text)) {
            seen << text;
            values << *written;
        }
        placeholdersBefore += placeholdersIn(row);
        at = close + 1;
        while (at < rows.size() && rows.at(at).isSpace())
            ++at;
        // Without a comma the rows are over; whatever follows, such as a RETURNING clause, is not
        // read.
        if (at >= rows.size() || rows.at(at) != QLatin1Char(','))
            break;
        ++at;
    }
    return values;
}

} // namespace

QVariantList writtenValuesOfColumn(const QString& sql, const QVariantList& params, const QString& table,
                                   const QString& column)
{
    static const QRegularExpression insert(
        QStringLiteral("^\\s*INSERT\\s+(?:OR\\s+\\w+\\s+)?INTO\\s+(\\w+)\\s*\\(([^)]*)\\)\\s*VALUES\\s*"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression update(QStringLiteral("^\\s*UPDATE\\s+(\\w+)\\s+SET\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch found = insert.match(sql); found.hasMatch()) {
        if (found.captured(1).compare(table, Qt::CaseInsensitive) != 0)
            return {};
        const QStringList columns = topLevelItems(found.capturedView(2));
        qsizetype columnAt = -1;
        for (qsizetype at = 0; at < columns.size(); ++at)
            if (columns.at(at).compare(column, Qt::CaseInsensitive) == 0)
                columnAt = at;
        if (columnAt < 0)
            return {};
        return insertedValues(QStringView(sql).mid(found.capturedEnd()), params, columnAt, columns.size());
    }
    const QRegularExpressionMatch found = update.match(sql);
    if (!found.hasMatch() || found.captured(1).compare(table, Qt::CaseInsensitive) != 0)
        return {};
    // The look-behind keeps a column named code from matching inside oldcode or after a qualifier,
    // as in t.code.
    const QRegularExpression assigned(
        QStringLiteral("(?<![\\w.])%1\\s*=\\s*(\\?|-?\\d+|'[^']*')\\s*(?:,|$|\\s)").arg(QRegularExpression::escape(column)),
        QRegularExpression::CaseInsensitiveOption);
    // Only what is set: a WHERE naming the column reads the stored value.
    static const QRegularExpression where(QStringLiteral("\\bWHERE\\b"), QRegularExpression::CaseInsensitiveOption);
    const qsizetype setEnds = sql.indexOf(where, found.capturedEnd());
    const QRegularExpressionMatch set = assigned.match(sql, found.capturedEnd());
    if (!set.hasMatch() || (setEnds >= 0 && set.capturedStart() > setEnds))
        return {};
    // In UPDATE t SET a = ?, b = ? WHERE c = ?, one placeholder stands before b, so b takes
    // params.at(1).
    const std::optional<QVariant> written =
        writtenValue(set.captured(1), params, placeholdersIn(QStringView(sql).left(set.capturedStart())));
    return written ? QVariantList{*written} : QVariantList{};
}

} // namespace db
