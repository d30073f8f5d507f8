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
// The amount a typed text holds ("1,250.5" is 1250.50) or else begins with
// ("12.5x" is 12.50), 0 when it begins with none. The windows refuse texts
// that are no amount before they store one.
Money moneyOf(const QString& text);

} // namespace vehicles
