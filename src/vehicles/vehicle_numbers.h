#pragma once

#include "platform/money.h"

#include <QString>

namespace vehicles {

using platform::Money;

inline constexpr const char* kNonNegativeMessage = "Enter  Non Negative value";

// The whole number a typed text holds (ui::wholeNumberOf), 0 when it holds
// none or one beyond 32 bits: no vehicle or entry has that id, and the boxes
// that store a number refuse such texts first (wholeNumberRefusal).
int typedNumber(const QString& text);
// Why a typed text cannot be stored in a whole-number column holding
// `smallest` to `largest`: no number (in ui::amountRefusal's words), below
// zero where the column takes none, or too large; empty when it can be.
QString wholeNumberRefusal(const QString& text, qint64 smallest, qint64 largest);
// The amount a typed text holds ("1,250.5" is 1250.50), 0 when it holds
// none. The windows refuse texts that are no amount before they store one.
Money moneyOf(const QString& text);

} // namespace vehicles
