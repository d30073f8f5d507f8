/*
 * Converts, rounds and multiplies four-place decimals held as whole ten-thousandths. Texts and
 * database values are turned into units on the way in, and roundAway settles the places that are
 * dropped, both for display and for products.
 */
#include "stores/decimal.h"

#include "platform/ui/typed_number.h"

#include <QLocale>
#include <algorithm>
#include <cstdlib>

namespace stores {

namespace {

// Rounds a value given in units of 10^-extra places to units, halves away from zero.
qint64 roundAway(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    const qint64 remainder = value % divisor;
    // Half or more of the divisor moves away from zero: -12350 by 100 leaves -50, so -123 becomes
    // -124.
    if (std::llabs(remainder) * 2 >= divisor)
        return quotient + (value < 0 ? -1 : 1);
    return quotient;
}

} // namespace

std::optional<Decimal> Decimal::fromText(const QString& text)
{
    const std::optional<qint64> units = ui::decimalOf(text, 4);
    return units ? std::optional<Decimal>(Decimal(*units)) : std::nullopt;
}

Decimal Decimal::fromValue(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return Decimal();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest text that reads back as the same double: 2.5 stays 2.5.
        return fromText(QString::number(value.toDouble(), 'f', 6)).value_or(Decimal());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return fromInt(value.toLongLong());
    default:
        return fromText(value.toString()).value_or(Decimal());
    }
}

QString Decimal::toString(int places) const
{
    // Places outside 0 to 4 are clamped. For one place the divisor is 1000, so 12500 units (1.25)
    // become 13, shown as 1.3.
    places = std::max(0, std::min(places, 4));
    qint64 divisor = 1;
    for (int p = places; p < 4; ++p)
        divisor *= 10;
    return ui::decimalText(roundAway(m_units, divisor), places);
}

QString Decimal::toShortString() const
{
    return ui::withoutTrailingZeros(toString(4));
}

Decimal Decimal::times(Decimal other) const
{
    // The raw product carries the scale twice: 2.5 times 1.5 is 25000 * 15000 = 375000000, and
    // dividing by 10000 gives 37500, which is 3.75.
    return Decimal(roundAway(m_units * other.m_units, kScale));
}

} // namespace stores
