/*
 * Fills the placeholders of a report's text in two passes. expandText walks the matches of one
 * pattern and asks lookup for each value, and formatValue turns a raw value into text through a
 * code map, as a date, with fixed decimals or as an amount. Page numbers are not known in the
 * first pass, so it leaves those placeholders as written; expandPageNumbers must therefore run
 * afterwards, on what expandText returned.
 */
#include "platform/report/report_text.h"

#include "platform/report/report_data.h"

#include <QLocale>
#include <QRegularExpression>

namespace report {

namespace {

// Group 1 is the name with its optional @ or ? mark, group 2 the format after the bar: {Fee|0.00}
// gives Fee and 0.00.
const QRegularExpression& placeholder()
{
    static const QRegularExpression pattern(QStringLiteral("\\{([?@]?[A-Za-z_][A-Za-z0-9_.]*)(?:\\|([^}]*))?\\}"));
    return pattern;
}

// Clears *known for the page placeholders and for names found nowhere, which expandText then
// leaves standing. A missing formula, parameter or school column counts as known and prints as
// nothing. The built-in names are tested before the columns, so they hide a column of the same
// name.
QString lookup(const QString& name, const QString& format, const TextValues& values, bool* known)
{
    *known = true;
    const QString key = name.mid(1).toLower();
    if (name.startsWith(QLatin1Char('@')))
        return values.formulas.value(key);
    if (name.startsWith(QLatin1Char('?')))
        return values.parameters.value(key);
    const QString lower = name.toLower();
    if (lower == QLatin1String("pagenumber") || lower == QLatin1String("pagecount")) {
        *known = false; // counted later
        return {};
    }
    if (lower == QLatin1String("recordcount"))
        return QString::number(values.data ? values.data->rows.size() : 0);
    if (lower == QLatin1String("academicyear"))
        return values.academicYear;
    if (lower == QLatin1String("printdate"))
        return formatValue(values.printDate, format);
    if (lower.startsWith(QLatin1String("school.")))
        return formatValue(values.school.value(lower.mid(7)), format);
    if (values.data) {
        const int column = values.data->column(name);
        if (column >= 0) {
            // Without a current row (row is -1) the column is still known, so it prints empty
            // rather than as its placeholder.
            const QVariant value = values.row >= 0 && values.row < values.data->rows.size()
                                       ? values.data->rows.at(values.row).at(column)
                                       : QVariant();
            const auto map = values.valueMaps.constFind(values.data->columns.at(column).toLower());
            return formatValue(value, format, map == values.valueMaps.cend() ? nullptr : &map.value());
        }
    }
    *known = false;
    return {};
}

} // namespace

namespace {

// A number with more decimals than money has (quantities to the thousandth):
// read exactly from the value's decimal text and rounded, halves away from
// zero; false in *ok when the value is no plain decimal number.
QString fixedDecimals(const QVariant& value, int places, bool* ok)
{
    *ok = false;
    // The shortest text that reads back as the same double keeps 2.675 as those digits, not as the
    // binary fraction beside it. A text with an exponent fails the pattern below.
    const QString text = value.typeId() == QMetaType::Double
                             ? QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest)
                             : value.toString().trimmed();
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()) || match.captured(2).size() > 12)
        return {};
    qint64 scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    const QString fraction = match.captured(3);
    qint64 units = match.captured(2).toLongLong() * scale +
                   fraction.left(places).leftJustified(places, QLatin1Char('0')).toLongLong();
    // The first dropped digit alone decides: at three places 1.9996 gives 1999 units, the 6 adds
    // one, and 2000 prints as 2.000.
    if (fraction.size() > places && fraction.at(places) >= QLatin1Char('5'))
        ++units;
    *ok = true;
    // -0.0004 at three places comes to 0 units and prints as 0.000, without a sign.
    const bool negative = match.captured(1) == QLatin1String("-") && units != 0;
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(units / scale)
        .arg(units % scale, places, 10, QLatin1Char('0'));
}

} // namespace

QString formatValue(const QVariant& value, const QString& format, const QHash<QString, QString>* map)
{
    if (value.isNull() || !value.isValid())
        return {};
    // The map comes before the rules by type, so a code held as a number or a flag still shows its
    // name; a code the map lacks goes on to those rules.
    if (map) {
        const QString key = value.toString().trimmed();
        const auto found = map->constFind(key);
        if (found != map->cend())
            return found.value();
    }
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(format.isEmpty() ? QStringLiteral("dd/MM/yyyy") : format);
    // Format 0.000 has five characters and its point at 1, so 5 - 1 - 1 = 3 decimals, more than
    // two, and fixedDecimals is tried. A value it refuses goes on to the rules below.
    if (const qsizetype point = format.indexOf(QLatin1Char('.'));
        format.startsWith(QLatin1Char('0')) && point >= 0 && format.size() - point - 1 > 2) {
        bool ok = false;
        const QString fixed = fixedDecimals(value, int(format.size() - point - 1), &ok);
        if (ok)
            return fixed;
    }
    if (!format.isEmpty() && format.startsWith(QLatin1Char('0'))) {
        bool ok = false;
        const platform::Money number = platform::Money::fromValue(value, &ok);
        if (ok)
            return formatAmount(number, format);
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    if (value.typeId() == QMetaType::QByteArray)
        return {};
    return value.toString();
}

QString formatAmount(const platform::Money& amount, const QString& format)
{
    if (format.isEmpty())
        return amount.toString(-1);
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    return amount.toString(point < 0 ? 0 : int(format.size() - point - 1));
}

QString expandText(const QString& text, const TextValues& values)
{
    if (!text.contains(QLatin1Char('{')))
        return text;
    QString result;
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = placeholder().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        bool known = false;
        const QString value = lookup(match.captured(1), match.captured(2), values, &known);
        result += text.mid(last, match.capturedStart() - last);
        // A value goes straight into the result and is not searched again in this pass, so braces
        // inside it stay.
        result += known ? value : match.captured(0);
        last = match.capturedEnd();
    }
    result += text.mid(last);
    return result;
}

QString expandPageNumbers(const QString& text, int pageNumber, int pageCount)
{
    if (!text.contains(QLatin1Char('{')))
        return text;
    QString result = text;
    result.replace(QStringLiteral("{PageNumber}"), QString::number(pageNumber), Qt::CaseInsensitive);
    result.replace(QStringLiteral("{PageCount}"), QString::number(pageCount), Qt::CaseInsensitive);
    return result;
}

} // namespace report
