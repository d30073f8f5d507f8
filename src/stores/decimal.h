#pragma once

#include <QString>
#include <QVariant>
#include <compare>

namespace stores {

// An exact decimal with four places (ten-thousandths, 64-bit): item rates and
// unit conversion factors. It never passes through floating point, so a rate
// times a conversion factor is the same on every workstation and database.
class Decimal {
public:
    static constexpr qint64 kScale = 10000;

    Decimal() = default;
    static Decimal fromUnits(qint64 units) { return Decimal(units); }
    static Decimal fromInt(qint64 whole) { return Decimal(whole * kScale); }

    // The number a typed text begins with, as the office's boxes read numbers:
    // leading blanks, an optional sign, digits and one decimal point ("12.5x"
    // is 12.5, ".5" is 0.5, "-2" is -2); 0 when the text begins with none.
    // Places beyond the fourth are rounded, halves away from zero. A whole
    // part of 15 digits or more reads as 10^14 (with its sign), never wrapped.
    static Decimal leadingValue(const QString& text);
    // A value read from a NUMERIC column, which arrives as text, an integer or
    // a floating-point number depending on the driver; null is 0.
    static Decimal fromValue(const QVariant& value);

    qint64 units() const { return m_units; }
    bool isZero() const { return m_units == 0; }
    // With the given number of places, rounding halves away from zero.
    QString toString(int places) const;
    // As few places as the value needs ("12", "0.5").
    QString toShortString() const;
    // The value to bind for a NUMERIC column, exact on both databases.
    QVariant toSqlValue() const { return toString(4); }

    // The product rounded to four places, halves away from zero.
    Decimal times(Decimal other) const;

    friend auto operator<=>(const Decimal&, const Decimal&) = default;

private:
    explicit Decimal(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

} // namespace stores
