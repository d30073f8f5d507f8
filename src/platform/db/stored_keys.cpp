/*
 * Works out which list entry a stored value names, as SQL expressions for the database and as C++
 * functions following the same rules for values already read. A KeyReading, telling which of the
 * two columns hold text, picks the form: number columns are taken as they are, digits naming a
 * number lose surrounding spaces and leading zeros, and other texts lose trailing spaces and the
 * difference of case. Beside these lenient forms stand strict ones that accept a number in its
 * plain spelling alone. A rule changed on one side must change on the other, or the two disagree
 * about the same row.
 */
#include "platform/db/stored_keys.h"

#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/sql_dialect.h"

#include <QRegularExpression>
#include <algorithm>

namespace db {

namespace {

// A key longer than this spells no number the list's keys can hold.
constexpr int kLongestNumber = 18;

// Blanks as SQL's trim() takes them off: spaces only.
QString withoutBlanksAround(const QString& text)
{
    // QString::trimmed() would take tabs and line ends too, which SQL's trim() leaves, and the two
    // sides would then read such a key differently.
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == QLatin1Char(' '))
        ++first;
    return keyWithoutTrailingBlanks(text.mid(first));
}

// upper() as SQLite's: letters of the ASCII range only.
QString inUpperCase(QString text)
{
    // QString::toUpper() would also change letters beyond ASCII, such as é, and give a key that
    // SQLite's upper() does not.
    for (QChar& c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return text;
}

QString withoutLeadingZeros(const QString& digits)
{
    // The last digit is kept even when it is a zero: "007" gives "7" and "000" gives "0". Empty
    // text stays empty.
    qsizetype zeros = 0;
    while (zeros < digits.size() - 1 && digits.at(zeros) == QLatin1Char('0'))
        ++zeros;
    return digits.mid(zeros);
}

bool allDigits(const QString& text)
{
    // all_of holds for an empty text, hence the first test. QChar::isDigit() would let in digits
    // of other scripts, which the SQL condition refuses.
    return !text.isEmpty()
        && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

KeyReading keyReadingOf(Database& database, const QString& table, const QString& column, const QString& listTable,
                        const QString& listKey)
{
    return {isTextColumn(database, table, column), isTextColumn(database, listTable, listKey)};
}

namespace {

// The condition that a text expression is one or more digits and nothing else.
QString digitsOnlySql(const QString& text)
{
    // Trimming digits off both ends of '12a3' leaves 'a', so the condition fails. The empty text
    // would trim to '' as well and is ruled out first.
    return QStringLiteral("(%1 <> '' AND trim(%1, '0123456789') = '')").arg(text);
}

} // namespace

QString namedKeySql(const SqlDialect& dialect, const KeyReading& reading, const QString& column)
{
    if (!reading.namingText)
        return column;
    const QString textKey = textKeySql(dialect, column);
    if (!reading.byNumber())
        return textKey;
    // By number, ' 007 ' becomes '7'; '000' is stripped to nothing, which NULLIF and COALESCE turn
    // back into '0'. A text that is not all digits keeps its leading spaces and is read as a text
    // key.
    const QString trimmed = QStringLiteral("trim(%1)").arg(column);
    return QStringLiteral("CASE WHEN %1 THEN COALESCE(NULLIF(ltrim(%2, '0'), ''), '0') ELSE %3 END")
        .arg(digitsOnlySql(trimmed), trimmed, textKey);
}

QString numberOfKeySql(const QString& key)
{
    // Eighteen digits fit a BIGINT whatever they are, so the cast cannot overflow. Anything
    // longer, or not all digits, gives NULL. Spaces are not taken off here: ' 7' gives NULL.
    return QStringLiteral("CASE WHEN %1 AND length(%2) <= %3 THEN CAST(%2 AS BIGINT) END")
        .arg(digitsOnlySql(key), key)
        .arg(kLongestNumber);
}

QString numberSpelledSql(const QString& text)
{
    // The length is measured without leading zeros, so a 7 padded with zeros to 20 characters
    // still reads as 7.
    const QString trimmed = QStringLiteral("trim(%1)").arg(text);
    return QStringLiteral("CASE WHEN %1 AND length(ltrim(%2, '0')) <= %3 THEN CAST(%2 AS BIGINT) END")
        .arg(digitsOnlySql(trimmed), trimmed)
        .arg(kLongestNumber);
}

QString textKeySql(const SqlDialect& dialect, const QString& expression)
{
    return dialect.upperCaseLetters(QStringLiteral("rtrim(%1)").arg(expression));
}

QString listKeySql(const SqlDialect& dialect, const KeyReading& reading, const QString& column)
{
    if (!reading.listText)
        return column;
    return reading.byNumber() ? QStringLiteral("CAST(%1 AS INTEGER)").arg(column) : textKeySql(dialect, column);
}

QString namesEntrySql(const SqlDialect& dialect, const KeyReading& reading, const QString& namingColumn,
                      const QString& listColumn)
{
    // Texts naming numbers are compared as numbers, since PostgreSQL has no equality between text
    // and a number. A text spelling no number gives NULL, and the comparison then holds for no
    // entry.
    const QString named = reading.namingText && reading.byNumber() ? numberSpelledSql(namingColumn)
                                                                    : namedKeySql(dialect, reading, namingColumn);
    return QStringLiteral("%1 = %2").arg(listKeySql(dialect, reading, listColumn), named);
}

QVariant storedKeyOfEntry(const KeyReading& reading, const QVariant& entry)
{
    // The entry goes out exactly as it is, its case and trailing spaces kept, unlike the key
    // textKeySql compares by.
    if (reading.namingText && !reading.byNumber())
        return entry.toString();
    bool whole = false;
    const qlonglong number = entry.toString().trimmed().toLongLong(&whole);
    // An entry "007" is thus stored as "7" in a text column and as the number 7 in a number
    // column.
    if (whole)
        return reading.namingText ? QVariant(QString::number(number)) : QVariant(number);
    // Digits beyond any number a column holds still name rows keeping them
    // as texts, spelled without leading zeros as a save writes them.
    if (const QString digits = withoutBlanksAround(entry.toString()); reading.namingText && allDigits(digits))
        return withoutLeadingZeros(digits);
    // The null still carries the column's type, so a caller binding it passes a null text or a
    // null number.
    return reading.namingText ? QVariant(QMetaType::fromType<QString>()) : QVariant(QMetaType::fromType<qlonglong>());
}

QString entryKeySql(const KeyReading& reading, const QString& column)
{
    return reading.listText && reading.byNumber() && !reading.namingText ? QStringLiteral("CAST(%1 AS INTEGER)").arg(column)
                                                                          : column;
}

QString namesEntryExactlySql(const KeyReading& reading, const QString& namingColumn, const QString& listColumn)
{
    // Stricter than namesEntrySql: a stored '007' gives NULL here and does not name entry 7,
    // though it does there. Without the number reading, the naming column is compared as stored,
    // case and spaces included.
    const QString named = reading.namingText && reading.byNumber() ? storedNumberSql(namingColumn) : namingColumn;
    return QStringLiteral("%1 = %2").arg(entryKeySql(reading, listColumn), named);
}

QString storedNumberSql(const QString& text)
{
    // Digits alone, no leading zero but in 0 itself: the one spelling a save
    // writes for a number.
    return QStringLiteral("CASE WHEN %1 AND (%2 = '0' OR substr(%2, 1, 1) <> '0') AND length(%2) <= %3 "
                          "THEN CAST(%2 AS BIGINT) END")
        .arg(digitsOnlySql(text), text)
        .arg(kLongestNumber);
}

std::optional<qlonglong> storedNumberOf(const QString& stored)
{
    // The length is tested before converting, so toLongLong() cannot overflow and needs no success
    // flag. "0" is accepted; "07", " 7" and 19 digits are not.
    if (!allDigits(stored) || (stored.size() > 1 && stored.startsWith(QLatin1Char('0'))) || stored.size() > kLongestNumber)
        return std::nullopt;
    return stored.toLongLong();
}

QString keyWithoutTrailingBlanks(const QString& stored)
{
    // Spaces alone go, as with SQL's rtrim(); a trailing tab stays part of the key.
    QString text = stored;
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

QString textKeyOf(const QString& stored)
{
    // The C++ side of textKeySql: "ab " and "AB" give the same key, while " ab" keeps its leading
    // space and stays another.
    return inUpperCase(keyWithoutTrailingBlanks(stored));
}

bool spellsDigitsOnly(const QString& text)
{
    return allDigits(text);
}

std::optional<qlonglong> numberSpelledBy(const QString& stored)
{
    const QString digits = withoutBlanksAround(stored);
    if (!allDigits(digits))
        return std::nullopt;
    const QString number = withoutLeadingZeros(digits);
    bool whole = false;
    const qlonglong value = number.toLongLong(&whole);
    // A 19-digit number such as 1000000000000000000 fits a qlonglong, but is refused because
    // numberSpelledSql gives NULL for it.
    if (!whole || number.size() > kLongestNumber)
        return std::nullopt;
    return value;
}

QString namedKeyText(const KeyReading& reading, const QVariant& stored)
{
    // A null value gives a null text, which tells a row naming nothing from one that stores an
    // empty text.
    if (stored.isNull() || !stored.isValid())
        return QString();
    if (!reading.namingText)
        return QString::number(stored.toLongLong());
    const QString text = stored.toString();
    if (reading.byNumber()) {
        const QString digits = withoutBlanksAround(text);
        // No length limit applies: digits too many for a number still make a key, as in
        // namedKeySql. Text such as "x7 " falls through and becomes "X7".
        if (allDigits(digits))
            return withoutLeadingZeros(digits);
    }
    return textKeyOf(text);
}

QVariant namedKeyOfEntry(const KeyReading& reading, const QVariant& entry)
{
    // The entry passes through the same reading as a stored value, so entry "007" and a stored "
    // 7" both come to "7" where keys go by number.
    if (reading.namingText)
        return namedKeyText(reading, entry.toString());
    bool whole = false;
    const qlonglong number = entry.toString().trimmed().toLongLong(&whole);
    return whole ? QVariant(number) : QVariant(QMetaType::fromType<qlonglong>());
}

QString storedKeysWritten(const SqlDialect& dialect, const QString& sql)
{
    // Marks look like {NUMBER OF k.sKey}. The column may be a plain name or one qualified by a
    // table, never an expression. Matching minds case, and a mark of another shape stays in the
    // statement as written.
    static const QRegularExpression storedKey(QStringLiteral(
        "\\{(KEY|NUMBERED\\s+KEY|STORED\\s+NUMBER|NUMBER)\\s+OF\\s+([A-Za-z_][A-Za-z0-9_]*(?:\\.[A-Za-z_][A-Za-z0-9_]*)?)\\s*\\}"));
    QString written;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator found = storedKey.globalMatch(sql); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        const QString form = match.captured(1);
        const QString column = match.captured(2);
        written += sql.mid(from, match.capturedStart() - from);
        // The words of a form may be parted by any run of white space, so two-word forms are not
        // compared whole: STORED is told by its beginning, and NUMBERED KEY is what remains.
        if (form == QLatin1String("KEY"))
            written += namedKeySql(dialect, kTextNamingTexts, column);
        else if (form == QLatin1String("NUMBER"))
            written += numberSpelledSql(column);
        else if (form.startsWith(QLatin1String("STORED")))
            written += storedNumberSql(column);
        else
            written += namedKeySql(dialect, kTextNamingNumbers, column);
        from = match.capturedEnd();
    }
    // Copies what follows the last mark; a statement without marks comes back unchanged.
    return written + sql.mid(from);
}

QString indexedKeyStatement(const SqlDialect& dialect, const QString& index, const QString& table,
                            const QString& column, bool namingNumbers)
{
    // The index is built on the very expression namedKeySql gives, because the database uses such
    // an index only for a query with the same expression. After a change to that expression, IF
    // NOT EXISTS would leave an existing index of this name on the old one.
    const KeyReading reading{true, !namingNumbers};
    // Parenthesised: PostgreSQL takes an expression other than a call only so.
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 ((%3))")
        .arg(checkedIdentifier(index), checkedIdentifier(table),
             namedKeySql(dialect, reading, checkedIdentifier(column)));
}

} // namespace db
