/*
 * Turns decimal text and database values into whole cents, calculates with them and writes them as
 * text again. Text and floating-point values all go through parseUnits, which reads and rounds in
 * integers; integer values are only multiplied by 100. Reading reports failure by its result or
 * the ok flag, while the arithmetic throws MoneyOverflow from the checked helpers.
 */
#include "platform/money.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform {

namespace {

MoneyOverflow overflow()
{
    return MoneyOverflow("The amount is too large.");
}

qint64 checkedAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        throw overflow();
    return sum;
}

qint64 checkedMultiply(qint64 a, qint64 b)
{
    qint64 product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        throw overflow();
    return product;
}

// a / b with halves away from zero; b > 0.
qint64 divideRounded(qint64 a, qint64 b)
{
    // Division truncates toward zero and the rest takes the sign of a: -15 / 10 gives -1 rest -5,
    // and as 5 * 2 reaches 10 the result moves away from zero to -2.
    const qint64 quotient = a / b;
    const qint64 rest = a % b;
    const qint64 restMagnitude = rest < 0 ? -rest : rest;
    if (restMagnitude * 2 >= b)
        return a < 0 ? quotient - 1 : quotient + 1;
    return quotient;
}

// Reads text as units of 10^-places; decimals beyond `places` are refused
// when `rounded` is false and rounded halves away from zero otherwise. Read
// by hand, character by character: report totals read every row.
template <typename Char>
DecimalText parseUnits(const Char* text, qsizetype size, int places, bool rounded, qint64* units)
{
    auto isBlank = [](Char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    auto isDigit = [](Char c) { return c >= '0' && c <= '9'; };
    qsizetype at = 0;
    while (at < size && isBlank(text[at]))
        ++at;
    // Tabs and line ends are accepted only around the number; inside it, the loops below skip
    // nothing but plain spaces.
    while (size > at && isBlank(text[size - 1]))
        --size;
    bool negative = false;
    if (at < size && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    qint64 magnitude = 0;
    // An overflow is only noted here and reading goes on, so that a bad character further along
    // still gives NoNumber rather than TooLarge.
    bool tooLarge = false;
    int wholeDigits = 0;
    int groupDigits = 0;    // digits since the last comma
    bool grouped = false;   // commas stand between groups of three
    for (; at < size && text[at] != '.'; ++at) {
        const Char c = text[at];
        if (c == ' ')
            continue;
        // "1,234,567" passes with one digit before the first comma and three before the second;
        // "1234,567" fails because four digits precede the comma.
        if (c == ',') {
            // A comma follows one to three leading digits or a full group.
            if (wholeDigits == 0 || (grouped ? groupDigits != 3 : groupDigits > 3))
                return DecimalText::NoNumber;
            grouped = true;
            groupDigits = 0;
            continue;
        }
        if (!isDigit(c))
            return DecimalText::NoNumber;
        if (__builtin_mul_overflow(magnitude, qint64(10), &magnitude)
            || __builtin_add_overflow(magnitude, qint64(c - '0'), &magnitude))
            tooLarge = true;
        ++wholeDigits;
        ++groupDigits;
    }
    // The last group has no comma after it to check it, so "1,23" is caught here.
    if (grouped && groupDigits != 3)
        return DecimalText::NoNumber;
    int fractionDigits = 0;
    qint64 fraction = 0;
    bool roundUp = false;
    if (at < size) { // the point
        for (++at; at < size; ++at) {
            const Char c = text[at];
            if (c == ' ')
                continue;
            if (!isDigit(c))
                return DecimalText::NoNumber;
            const int digit = int(c - '0');
            // With two places "12.345" keeps 34, and the 5 sets roundUp; later digits are only
            // checked and counted.
            if (fractionDigits < places)
                fraction = fraction * 10 + digit;
            else if (fractionDigits == places)
                roundUp = digit >= 5; // only the next decimal decides: from 5 on the rest is at least half a unit
            ++fractionDigits;
        }
    }
    // Refuses empty text, a lone sign or a lone point, yet lets ".5" and "7." through.
    if (wholeDigits == 0 && fractionDigits == 0)
        return DecimalText::NoNumber;
    // The digits are counted whatever their value, so "1.500" is refused at two places even though
    // nothing would be lost.
    if (!rounded && fractionDigits > places)
        return DecimalText::NoNumber;
    // Missing decimals are filled with zeros: ".5" at two places becomes 50 units.
    for (int kept = std::min(fractionDigits, places); kept < places; ++kept)
        fraction *= 10;
    // This may bring the fraction up to a whole: "0.995" gives 99 + 1 = 100, which the addition
    // below carries into the amount.
    if (roundUp)
        ++fraction;
    qint64 scale = 1;
    for (int p = 0; p < places; ++p)
        scale *= 10;
    // tooLarge is tested first because the magnitude has wrapped by then. On failure *units is
    // left untouched.
    if (tooLarge || __builtin_mul_overflow(magnitude, scale, &magnitude)
        || __builtin_add_overflow(magnitude, fraction, &magnitude))
        return DecimalText::TooLarge;
    *units = negative ? -magnitude : magnitude;
    return DecimalText::Read;
}

template <typename Char>
bool parseCents(const Char* text, qsizetype size, bool rounded, qint64* cents)
{
    // NoNumber and TooLarge both become false here; callers who must tell them apart use
    // readDecimalText.
    return parseUnits(text, size, 2, rounded, cents) == DecimalText::Read;
}

bool parseCents(const QString& text, bool rounded, qint64* cents)
{
    return parseCents(text.utf16(), text.size(), rounded, cents);
}

Money parsed(const QString& text, bool rounded, bool* ok)
{
    qint64 cents = 0;
    const bool valid = parseCents(text, rounded, &cents);
    if (ok)
        *ok = valid;
    return Money::fromCents(valid ? cents : 0);
}

} // namespace

DecimalText readDecimalText(const QString& text, int places, bool rounded, qint64* units)
{
    return parseUnits(text.utf16(), text.size(), places, rounded, units);
}

Money Money::fromText(const QString& text, bool* ok)
{
    return parsed(text, false, ok);
}

Money Money::fromTextRounded(const QString& text, bool* ok)
{
    return parsed(text, true, ok);
}

Money Money::fromValue(const QVariant& value, bool* ok)
{
    if (ok)
        *ok = true;
    // A null counts as a valid zero, so *ok stays true.
    if (!value.isValid() || value.isNull())
        return Money();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number)) {
            if (ok)
                *ok = false;
            return Money();
        }
        // The shortest text that reads back as the same double is the text the database held.
        char digits[400];
        // Fixed notation is required because parseUnits knows no exponent. A value of 0.125 is
        // written as "0.125" and rounds to 13 cents.
        const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, number, std::chars_format::fixed);
        qint64 cents = 0;
        const bool valid = written.ec == std::errc() && parseCents(digits, written.ptr - digits, true, &cents);
        if (ok)
            *ok = valid;
        return Money(valid ? cents : 0);
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort: {
        qint64 cents = 0;
        // An integer holds whole units of money, not cents, so 12 becomes 1200.
        if (__builtin_mul_overflow(value.toLongLong(), qint64(100), &cents)) {
            if (ok)
                *ok = false;
            return Money();
        }
        return Money(cents);
    }
    default:
        return parsed(value.toString(), true, ok);
    }
}

QString Money::toString() const
{
    return toString(2);
}

QString Money::toString(int decimals) const
{
    // The magnitude as an unsigned number, so that the most negative amount has one too.
    const quint64 magnitude = m_cents < 0 ? quint64(0) - quint64(m_cents) : quint64(m_cents);
    quint64 whole = magnitude / 100;
    const quint64 fraction = magnitude % 100;
    QString fractionText;
    // Trailing zeros go one by one: 50 leaves "5", and 00 leaves nothing, so no point is written
    // either.
    if (decimals < 0) {
        fractionText = QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
        while (fractionText.endsWith(QLatin1Char('0')))
            fractionText.chop(1);
    } else if (decimals >= 2) {
        fractionText = QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0')) + QString(decimals - 2, QLatin1Char('0'));
    } else {
        const quint64 step = decimals == 1 ? 10 : 100;
        // Rounds on the magnitude, so halves go away from zero for both signs. For 12.96 with one
        // decimal, (96 + 5) / 10 is 10, which stands for a full 100 cents, so the result is 13.0.
        quint64 kept = (fraction + step / 2) / step;
        if (kept * step >= 100) {
            ++whole;
            kept = 0;
        }
        if (decimals == 1)
            fractionText = QString::number(kept);
    }
    // An amount that rounds to nothing loses its sign: -0.04 with one decimal is "0.0", not
    // "-0.0". Empty fraction text counts as zero as well.
    const bool shownZero = whole == 0 && fractionText.count(QLatin1Char('0')) == fractionText.size();
    QString text = m_cents < 0 && !shownZero ? QStringLiteral("-") : QString();
    text += QString::number(whole);
    if (!fractionText.isEmpty())
        text += QLatin1Char('.') + fractionText;
    return text;
}

Money Money::operator-() const
{
    // The most negative 64-bit number has no positive counterpart, so the negation is checked and
    // throws.
    return Money(checkedMultiply(m_cents, -1));
}

Money& Money::operator+=(Money other)
{
    // The sum is checked before it is assigned, so the amount keeps its old value when this
    // throws.
    m_cents = checkedAdd(m_cents, other.m_cents);
    return *this;
}

Money& Money::operator-=(Money other)
{
    return *this += -other;
}

Money Money::times(qint64 quantity) const
{
    return Money(checkedMultiply(m_cents, quantity));
}

// For 9.99 at 12.50 %, 999 * 1250 is 1248750; divided by 10000 that is 124 rest 8750, which rounds
// to 125 cents.
Money Money::percent(qint64 rateHundredths) const
{
    // cents × rate / 10000, in two exact steps so that only the product can overflow.
    return Money(divideRounded(checkedMultiply(m_cents, rateHundredths), 10000));
}

} // namespace platform
