#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <optional>

namespace stores {

// An exact decimal with four places (ten-thousandths, 64-bit): item rates and
// unit conversion factors. It never passes through floating point, so a rate
// times a conversion factor is the same on every workstation and database.
class Decimal {
public:
    static constexpr qint64 kScale = 10000;
    // The most the NUMERIC(14,4) columns of rates and factors hold, in units.
    static constexpr qint64 kLargestStoredUnits = 99999999999999LL;

    Decimal() = default;
    static Decimal fromUnits(qint64 units) { return Decimal(units); }
    static Decimal fromInt(qint64 whole) { return Decimal(whole * kScale); }

    // The number a whole typed text holds, as every number box reads it
    // (ui::decimalOf): "1,200.5" is 1200.5, a blank text 0; places beyond the
    // fourth are rounded, halves away from zero. None when the text is no
    // number ("2.5kg", "12.50.0") or beyond 64 bits of units.
    static std::optional<Decimal> fromText(const QString& text);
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
