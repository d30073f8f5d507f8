#pragma once

#include "platform/money.h"

#include <QString>

#include <optional>

namespace ui {

// Why a typed amount cannot be stored in a money column (NUMERIC(12,2)): the
// text is no amount ("12.50.0", "12abc", a pasted date) or lies beyond what
// the column holds; empty when it can be stored. A blank text is 0, decimals
// beyond the cent are rounded, and grouping commas between thousands are taken.
QString amountRefusal(const QString& text);

// The whole number a typed text holds, read whole as amountRefusal reads an
// amount ("1,250" is 1250, "12.0" is 12); a blank text is 0. None when the
// text is no number ("12.50.0", "3x", a pasted date) or has a fraction
// ("13.5", "1,250,000.50"), which is never rounded away: wholeNumberRefusal
// says why.
std::optional<qint64> wholeNumberOf(const QString& text);

// Every number box reads the whole of what was typed: a reader gives the value
// or none, and the refusal beside it says why none, in words for the user.
// A blank box is 0; blanks around and between the digits and commas between
// groups of three ("1,250,000.50") are taken; anything else ("12.50.0",
// "31/02/2025", "12abc") is no number, never the number it begins with.

// A whole number in a column holding `smallest` to `largest` (read as
// wholeNumberOf reads): why the text cannot be stored there (no number, a
// fraction, beyond the range), or empty. A value below `smallest` gets
// `belowSmallest` when the window has its own words for it.
QString wholeNumberRefusal(const QString& text, qint64 smallest, qint64 largest, const QString& belowSmallest = {});

// An id typed into a look-up box: the whole text is digits (blanks around
// them taken) within the range of ids; none otherwise, blank included, so
// "12abc" finds nothing rather than record 12.
std::optional<int> typedIdOf(const QString& text);

// The amount a typed text holds, rounded to the cent; none exactly when
// amountRefusal gives a reason.
std::optional<platform::Money> amountOf(const QString& text);

// A decimal number typed with up to `places` decimals (quantities, rates,
// conversion factors), in units of 10^-places, further decimals rounded
// halves away from zero ("2.5" at 3 places is 2500); none when the text is
// no number or beyond 64 bits of units.
std::optional<qint64> decimalOf(const QString& text, int places);
// Why a typed decimal cannot be stored in a column holding `smallest` to
// `largest` units of 10^-places, or empty. Below zero where the column
// takes none is "cannot be below 0" unless the window has its own words.
QString decimalRefusal(const QString& text, int places, qint64 smallest, qint64 largest, const QString& belowSmallest = {});

// `units` of 10^-places as text with those places, no grouping ("-12.500").
QString decimalText(qint64 units, int places);
// A decimal text without the zeros after its last significant decimal, nor a
// point left bare ("12.50" is "12.5", "3.000" is "3"); a text in exponent
// form ("1.5e+10") is left as it is.
QString withoutTrailingZeros(QString text);

// The nearest whole number, halves going to the even one (6.5 is 6, 7.5 is 8).
double roundHalfEven(double value);

// Decimals typed into mark and grade boxes
// The decimal a typed text holds (decimalOf at `places`) as a double, for
// comparing and storing; 0 for a text that is no number, which the boxes
// refuse (decimalRefusal) before they store anything.
double decimalValueOf(const QString& text, int places);

// A decimal column that boxes type into: its places and the range it holds,
// in units of 10^-places (NUMERIC(6,2) from 0 is {2, 0, 999999}), so that
// the refusal and the value read use the same numbers.
struct DecimalColumn {
    int places = 2;
    qint64 smallest = 0;
    qint64 largest = 0;

    // A column taking `largest` either side of zero.
    static constexpr DecimalColumn eitherSign(int places, qint64 largest) { return {places, -largest, largest}; }

    QString refusal(const QString& text, const QString& belowSmallest = {}) const
    {
        return decimalRefusal(text, places, smallest, largest, belowSmallest);
    }
    double valueOf(const QString& text) const { return decimalValueOf(text, places); }
};

} // namespace ui
