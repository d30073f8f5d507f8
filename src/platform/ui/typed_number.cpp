/*
 * Reads numbers typed into text boxes and words the reason when one cannot be taken. Readers such
 * as wholeNumberOf and decimalOf return a value or none, while the matching refusal functions
 * return an empty text or a message. Decimals travel as whole units of 10^-places, so range checks
 * are done on integers, and decimalText turns such units back into text.
 */
#include "platform/ui/typed_number.h"

#include "platform/money.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui {

QString amountRefusal(const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    bool ok = false;
    const platform::Money amount = platform::Money::fromTextRounded(text, &ok);
    if (!ok)
        return QStringLiteral("\"%1\" is not an amount: type digits with at most one decimal point.").arg(text.trimmed());
    // 999999999999 cents is 9999999999.99. The amount is compared after rounding, so
    // 9999999999.999 becomes 10000000000.00 and is refused.
    const platform::Money largest = platform::Money::fromCents(999999999999LL);
    if (amount > largest || amount < -largest)
        return QStringLiteral("The number entered is out of range: the field holds numbers from %1 to %2.")
            .arg((-largest).toString(), largest.toString());
    return {};
}

namespace {

// Whether the decimals of a text that reads as a number are not all zeros.
bool hasFraction(const QString& text)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return false;
    // Looks for a digit from 1 to 9 after the point: "12.00" has none, "12.05" stops at the 5.
    return std::any_of(text.cbegin() + point + 1, text.cend(),
                       [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
}

} // namespace

std::optional<qint64> wholeNumberOf(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    qint64 whole = 0;
    // Reading at 0 places rounds, so "13.5" would come back as 14; hasFraction looks at the text
    // itself to catch it.
    if (platform::readDecimalText(text, 0, true, &whole) != platform::DecimalText::Read || hasFraction(text))
        return std::nullopt;
    return whole;
}

namespace {

QString noNumberRefusal(const QString& text)
{
    return QStringLiteral("\"%1\" is not a number: type digits with at most one decimal point.").arg(text.trimmed());
}

QString fractionRefusal(const QString& text)
{
    return QStringLiteral("\"%1\" is not a whole number: type it without a fraction.").arg(text.trimmed());
}

// A bound of a column in a refusal: 0 without places ("from 0 to 99.999").
QString boundText(qint64 units, int places)
{
    return units == 0 ? QStringLiteral("0") : decimalText(units, places);
}

QString rangeRefusal(qint64 value, int places, qint64 smallest, qint64 largest, const QString& belowSmallest)
{
    // The order matters: the window's own words win, then the short message for a column starting
    // at 0, then the full range.
    if (value < smallest && !belowSmallest.isEmpty())
        return belowSmallest;
    if (value < smallest && smallest == 0)
        return QStringLiteral("The number entered cannot be below 0.");
    return QStringLiteral("The number entered is out of range: the field holds numbers from %1 to %2.")
        .arg(boundText(smallest, places), boundText(largest, places));
}

} // namespace

QString wholeNumberRefusal(const QString& text, qint64 smallest, qint64 largest, const QString& belowSmallest)
{
    // A blank counts as 0, which is refused here only when the column starts above 0.
    if (text.trimmed().isEmpty())
        return smallest > 0 ? rangeRefusal(0, 0, smallest, largest, belowSmallest) : QString();
    qint64 value = 0;
    switch (platform::readDecimalText(text, 0, true, &value)) {
    case platform::DecimalText::NoNumber:
        return noNumberRefusal(text);
    case platform::DecimalText::TooLarge:
        // There is no usable value here, so `largest` stands in for it: it is not below
        // `smallest`, which leads rangeRefusal to the message with both bounds.
        return hasFraction(text) ? fractionRefusal(text) : rangeRefusal(largest, 0, smallest, largest, {});
    case platform::DecimalText::Read:
        break;
    }
    if (hasFraction(text))
        return fractionRefusal(text);
    if (value < smallest || value > largest)
        return rangeRefusal(value, 0, smallest, largest, belowSmallest);
    return {};
}

std::optional<int> typedIdOf(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Only the digits 0 to 9 pass, so "+5", "-5" and "1,250" give none, while "007" gives 7.
    if (trimmed.isEmpty() || !std::all_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        }))
        return std::nullopt;
    bool ok = false;
    const int id = trimmed.toInt(&ok);
    // toInt fails beyond the range of int, so 2147483648 gives none.
    return ok ? std::optional<int>(id) : std::nullopt;
}

std::optional<platform::Money> amountOf(const QString& text)
{
    // Asking amountRefusal first keeps the two in step: a change to its limits applies here as
    // well.
    if (!amountRefusal(text).isEmpty())
        return std::nullopt;
    return platform::Money::fromTextRounded(text);
}

std::optional<qint64> decimalOf(const QString& text, int places)
{
    if (text.trimmed().isEmpty())
        return 0;
    qint64 units = 0;
    if (platform::readDecimalText(text, places, true, &units) != platform::DecimalText::Read)
        return std::nullopt;
    return units;
}

QString decimalRefusal(const QString& text, int places, qint64 smallest, qint64 largest, const QString& belowSmallest)
{
    if (text.trimmed().isEmpty())
        return smallest > 0 ? rangeRefusal(0, places, smallest, largest, belowSmallest) : QString();
    qint64 units = 0;
    switch (platform::readDecimalText(text, places, true, &units)) {
    case platform::DecimalText::NoNumber:
        return noNumberRefusal(text);
    case platform::DecimalText::TooLarge:
        return rangeRefusal(largest, places, smallest, largest, {});
    case platform::DecimalText::Read:
        break;
    }
    // The units are already rounded: at 2 places with a largest of 999999, "9999.999" becomes
    // 1000000 and is refused.
    if (units < smallest || units > largest)
        return rangeRefusal(units, places, smallest, largest, belowSmallest);
    return {};
}

QString decimalText(qint64 units, int places)
{
    // Negating as unsigned also works for the lowest qint64, whose magnitude has no qint64 form.
    const quint64 magnitude = units < 0 ? quint64(0) - quint64(units) : quint64(units);
    quint64 scale = 1;
    // `places` can go up to 19, as 10^20 no longer fits in 64 bits.
    for (int p = 0; p < places; ++p)
        scale *= 10;
    QString text = QString::number(magnitude / scale);
    // The remainder is padded to `places` digits: -5 at 2 places gives 0 and "05", so "0.05". The
    // sign is added last from `units`, since a whole part of 0 cannot carry it.
    if (places > 0)
        text += QLatin1Char('.') + QStringLiteral("%1").arg(magnitude % scale, places, 10, QLatin1Char('0'));
    return units < 0 ? QLatin1Char('-') + text : text;
}

QString withoutTrailingZeros(QString text)
{
    // Without a point the zeros are part of the number, and "100" would shrink to "1"; in
    // "1.5e+10" the last zero belongs to the exponent.
    if (!text.contains(QLatin1Char('.')) || text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return text;
    // The loop stops at the point at the latest, so "0.00" becomes "0." and then "0".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

double roundHalfEven(double value)
{
    const double floor = std::floor(value);
    // floor rounds down for negatives too, so `rest` is from 0 up to 1. For -2.5 the floor is -3
    // and the rest 0.5; -3 is odd, so the result is -2.
    const double rest = value - floor;
    if (rest > 0.5)
        return floor + 1;
    if (rest < 0.5)
        return floor;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

// Decimals typed into mark and grade boxes
double decimalValueOf(const QString& text, int places)
{
    // The text is rounded to `places` before the division: "7.256" at 2 places is 726 units, then
    // 7.26.
    return double(decimalOf(text, places).value_or(0)) / std::pow(10.0, places);
}

} // namespace ui
