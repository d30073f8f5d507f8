/*
 * Reads a date box's display format and the text typed or pasted into it, and keeps no state
 * between calls. The format is cut into the literal texts between its fields, which tell the
 * typing code which separator the box expects after a part. A whole text is split into three
 * parts, matched by position to the box's sections, with a month name looked up in the box's
 * language and in English. Whether the calendar has the resulting day is left to the caller, which
 * can then show the refused date as text.
 */
#include "platform/ui/date_parts.h"

#include <QDateTimeEdit>
#include <QLocale>
#include <QRegularExpression>

namespace ui {

namespace {

bool isFieldLetter(QChar c)
{
    return QStringLiteral("dMyhHmszaApPt").contains(c);
}

// The literal texts between the fields of a display format, in order.
QStringList literalsBetweenFields(const QString& format)
{
    QStringList literals;
    QString literal;
    bool afterField = false;
    for (qsizetype at = 0; at < format.size();) {
        const QChar c = format.at(at);
        if (c == QLatin1Char('\'')) {
            const qsizetype end = format.indexOf(QLatin1Char('\''), at + 1);
            // Quoted text is literal even where it holds field letters; an unclosed quote runs to
            // the end of the format.
            literal += format.mid(at + 1, (end < 0 ? format.size() : end) - at - 1);
            at = end < 0 ? format.size() : end + 1;
            continue;
        }
        if (!isFieldLetter(c)) {
            literal += c;
            ++at;
            continue;
        }
        if (afterField)
            literals << literal;
        literal.clear();
        afterField = true;
        // A run of one letter is a single field: "dd" counts once, not twice.
        while (at < format.size() && format.at(at) == c)
            ++at;
        // "AP" and "ap" are one field.
        if (c.toLower() == QLatin1Char('a') && at < format.size() && format.at(at).toLower() == QLatin1Char('p'))
            ++at;
    }
    return literals;
}

int numberOf(const QString& digits)
{
    // Digits that toInt cannot read give 0, which no valid QDate has as day, month or year.
    bool ok = false;
    const int number = digits.toInt(&ok);
    return ok ? number : 0;
}

} // namespace

bool showsDayMonthYear(const QDateTimeEdit& box)
{
    const QDateTimeEdit::Sections date =
        QDateTimeEdit::DaySection | QDateTimeEdit::MonthSection | QDateTimeEdit::YearSection;
    return (box.displayedSections() & date) == date;
}

bool isDateSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char(' ');
}

QChar separatorAfter(const QDateTimeEdit& box, int index)
{
    const QStringList literals = literalsBetweenFields(box.displayFormat());
    if (index < 0 || index >= literals.size() || literals.at(index).isEmpty())
        return {};
    return literals.at(index).at(0);
}

QList<int> monthsBeginningWith(const QDateTimeEdit& box, const QString& letters)
{
    QList<int> months;
    // Blank input must stop here, since every name starts with an empty text and all twelve months
    // would match.
    const QString wanted = letters.trimmed();
    if (wanted.isEmpty())
        return months;
    for (int month = 1; month <= 12; ++month) {
        bool names = false;
        for (const QLocale& locale : {box.locale(), QLocale::c()})
            for (const QString& known : {locale.monthName(month, QLocale::LongFormat),
                                         locale.monthName(month, QLocale::ShortFormat)})
                names = names || known.startsWith(wanted, Qt::CaseInsensitive);
        if (names)
            months << month;
    }
    return months;
}

std::optional<DateParts> datePartsOf(const QDateTimeEdit& box, const QString& text)
{
    static const QRegularExpression threeParts(QStringLiteral("^\\s*(\\w+)[/.\\- ]+(\\w+)[/.\\- ]+(\\w+)\\s*$"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = threeParts.match(text);
    if (!match.hasMatch() || box.sectionCount() < 3)
        return std::nullopt;
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    DateParts parts;
    for (int index = 0; index < 3; ++index) {
        const QString part = match.captured(index + 1);
        const bool number = digits.match(part).hasMatch();
        switch (box.sectionAt(index)) {
        case QDateTimeEdit::DaySection:
            if (!number || part.size() > 2)
                return std::nullopt;
            parts.day = numberOf(part);
            break;
        case QDateTimeEdit::MonthSection:
            // A month number of three or more digits becomes 0 instead of no result, so pasteDate
            // refuses "31/123/2025" as a date rather than typing it key by key.
            if (number) {
                parts.month = part.size() <= 2 ? numberOf(part) : 0;
            } else if (const QList<int> months = monthsBeginningWith(box, part); months.size() == 1) {
                parts.month = months.first();
            } else {
                return std::nullopt;
            }
            break;
        case QDateTimeEdit::YearSection:
            // "31/02/25" gives no parts, as the century is not guessed.
            if (!number || part.size() != 4)
                return std::nullopt;
            parts.year = numberOf(part);
            break;
        default:
            return std::nullopt;
        }
    }
    return parts;
}

QString dayMonthYearText(const DateParts& parts)
{
    return QStringLiteral("%1/%2/%3")
        .arg(parts.day, 2, 10, QLatin1Char('0'))
        .arg(parts.month, 2, 10, QLatin1Char('0'))
        .arg(parts.year, 4, 10, QLatin1Char('0'));
}

} // namespace ui
