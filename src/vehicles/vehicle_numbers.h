#pragma once

#include "platform/money.h"

#include <QString>

namespace vehicles {

using platform::Money;

// The whole number a typed text begins with, halves going to the even one.
int wholeNumber(const QString& text);
// Whether that whole number fits the 16-bit or 32-bit columns of the windows.
bool fitsSmallInt(const QString& text);
bool fitsInt(const QString& text);
// The amount a typed text begins with ("12.5x" is 12.50), 0 when it begins with none.
Money moneyOf(const QString& text);

} // namespace vehicles
