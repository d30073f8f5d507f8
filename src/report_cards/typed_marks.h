#pragma once

#include "platform/ui/number_box.h"

#include <QString>

// Marks, maximums and pass marks as typed into the mark sheets' boxes and
// cells. They are stored with two decimals from 0 to 99999.99, and read whole:
// "12.50.0", "12abc" or a pasted date is no mark, never the mark it begins with.
namespace report_cards {

// What a box of marks takes (ui::takesNumbers).
ui::NumberBox markBoxKind();

// Why a typed mark cannot be stored, or empty; a blank text is a mark of 0.
QString markRefusal(const QString& text);

// The mark a typed text holds, to the hundredth; 0 for a text that is no mark,
// which the sheets refuse (markRefusal) before they store one.
double typedMark(const QString& text);

} // namespace report_cards
