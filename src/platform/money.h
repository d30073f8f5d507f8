#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <stdexcept>

namespace platform {

// An amount that leaves the 64-bit range of cents.
class MoneyOverflow : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

// An exact amount of money in whole cents (64-bit). Money never passes
// through floating point: text is read digit by digit, and wherever cents
// must be rounded (more decimals typed, a percentage) halves go away from
// zero, so 0.005 is 0.01 and -0.005 is -0.01.
class Money {
public:
    Money() = default;
    static Money fromCents(qint64 cents) { return Money(cents); }

    // Text as typed: an optional sign, digits, an optional point with at most
    // two decimals ("12.50", "-3", ".5", "+7."). Blanks may stand between the
    // digits, and commas between groups of three before the point
    // ("1,234.50", "12 000.10"). Anything else, or an amount beyond the range,
    // gives false in *ok and 0.
    static Money fromText(const QString& text, bool* ok = nullptr);
    // The same forms with any number of decimals, rounded to the cent
    // ("12.345" is 12.35).
    static Money fromTextRounded(const QString& text, bool* ok = nullptr);
    // A value read from a NUMERIC column, which arrives as text, an integer or
    // a floating-point number depending on the driver: a floating-point value
    // is read through its shortest decimal text, so 10.1 is 10.10 and not
    // 10.0999... rounded. Null is 0. Texts that are not an amount give false in *ok.
    static Money fromValue(const QVariant& value, bool* ok = nullptr);

    qint64 cents() const { return m_cents; }
    // "-1234.50": two decimals, no grouping.
    QString toString() const;
    // With the given number of decimals, rounding halves away from zero below
    // two and adding zeros above; -1 gives as few as the amount needs ("3.5", "4").
    QString toString(int decimals) const;
    // The value to bind for a NUMERIC column, exact on both databases.
    QVariant toSqlValue() const { return toString(); }

    // The arithmetic refuses (throws MoneyOverflow) a result beyond 64-bit cents.
    Money operator-() const;
    Money& operator+=(Money other);
    Money& operator-=(Money other);
    friend Money operator+(Money a, Money b) { return a += b; }
    friend Money operator-(Money a, Money b) { return a -= b; }
    // The amount times a whole quantity, exact.
    Money times(qint64 quantity) const;
    // The given percentage of the amount, the rate in hundredths of a percent
    // (1250 is 12.50 %), rounded to the cent.
    Money percent(qint64 rateHundredths) const;

    friend auto operator<=>(const Money&, const Money&) = default;

private:
    explicit Money(qint64 cents) : m_cents(cents) {}
    qint64 m_cents = 0;
};

// What reading a typed decimal gave: its value, no number at all (letters,
// a second point, a pasted date), or a number beyond 64 bits of units.
enum class DecimalText { Read, NoNumber, TooLarge };

// Reads text of the forms Money::fromText takes, with `places` decimals
// instead of two, into units of 10^-places (*units is set only when read).
// Decimals beyond `places` are refused unless `rounded`, which rounds them
// halves away from zero.
DecimalText readDecimalText(const QString& text, int places, bool rounded, qint64* units);

} // namespace platform
