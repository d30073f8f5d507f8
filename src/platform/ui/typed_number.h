#pragma once

#include <QString>

#include <optional>

namespace ui {

// The numeric value a text begins with: leading blanks are skipped, then an
// optional sign and digits are read; 0 when the text begins with no number.
// A number beyond the 32-bit range is refused with "Overflow".
int leadingNumber(const QString& text);

// The number a typed text begins with, read as the office's old program read
// typed numbers: blanks, tabs and line ends are ignored wherever they stand
// (" 1 2 " is 12), then an optional sign, digits and one decimal point are
// read ("12.5%" is 12.5, ".5" is 0.5, "1,5" is 1); 0 when it begins with none.
double leadingValue(const QString& text);

// Why a typed amount cannot be stored in a money column (NUMERIC(12,2)): the
// text is no amount ("12.50.0", "12abc", a pasted date) or lies beyond what
// the column holds; empty when it can be stored. A blank text is 0, decimals
// beyond the cent are rounded, and grouping commas between thousands are taken.
QString amountRefusal(const QString& text);

// The whole number a typed text holds, read whole as amountRefusal reads an
// amount ("1,250" is 1250; decimals rounded, halves going to the even one, so
// "12.5" is 12 and "13.5" is 14); a blank text is 0. None when the text is no
// number ("12.50.0", "3x", a pasted date): amountRefusal says why.
std::optional<qint64> wholeNumberOf(const QString& text);

// The nearest whole number, halves going to the even one (6.5 is 6, 7.5 is 8).
double roundHalfEven(double value);

} // namespace ui
