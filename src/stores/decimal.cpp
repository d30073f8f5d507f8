#include "stores/decimal.h"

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
    if (std::llabs(remainder) * 2 >= divisor)
        return quotient + (value < 0 ? -1 : 1);
    return quotient;
}

} // namespace

Decimal Decimal::leadingValue(const QString& text)
{
    constexpr qint64 kLargestWhole = 100000000000000LL;
    int i = 0;
    const int n = int(text.size());
    while (i < n && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 whole = 0;
    qint64 fraction = 0; // in units of 10^-places
    int places = 0;
    bool point = false;
    // A whole part of 15 digits or more reads as 10^14, beyond every column:
    // the checks of the boxes and the database refuse it, and it never wraps
    // round in 64 bits.
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (!c.isDigit() || c.unicode() > '9')
            break;
        const int digit = c.unicode() - '0';
        if (!point) {
            whole = whole < kLargestWhole / 10 ? whole * 10 + digit : kLargestWhole;
        } else if (places < 9) {
            fraction = fraction * 10 + digit;
            ++places;
        }
    }
    qint64 pow = 1;
    for (int p = 0; p < places; ++p)
        pow *= 10;
    qint64 units = whole * kScale;
    if (places <= 4) {
        qint64 up = 1;
        for (int p = places; p < 4; ++p)
            up *= 10;
        units += fraction * up;
    } else {
        units += roundAway(fraction, pow / kScale);
    }
    return Decimal(negative ? -units : units);
}

Decimal Decimal::fromValue(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return Decimal();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest text that reads back as the same double: 2.5 stays 2.5.
        return leadingValue(QString::number(value.toDouble(), 'f', 6));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return fromInt(value.toLongLong());
    default:
        return leadingValue(value.toString());
    }
}

QString Decimal::toString(int places) const
{
    places = std::max(0, std::min(places, 4));
    qint64 divisor = 1;
    for (int p = places; p < 4; ++p)
        divisor *= 10;
    const qint64 scaled = roundAway(m_units, divisor);
    const qint64 absolute = std::llabs(scaled);
    qint64 unit = 1;
    for (int p = 0; p < places; ++p)
        unit *= 10;
    QString text = QString::number(absolute / unit);
    if (places > 0)
        text += QLatin1Char('.') + QStringLiteral("%1").arg(absolute % unit, places, 10, QLatin1Char('0'));
    return scaled < 0 ? QLatin1Char('-') + text : text;
}

QString Decimal::toShortString() const
{
    QString text = toString(4);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

Decimal Decimal::times(Decimal other) const
{
    return Decimal(roundAway(m_units * other.m_units, kScale));
}

} // namespace stores
