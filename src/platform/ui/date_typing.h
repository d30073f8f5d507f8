#pragma once

class QWidget;

namespace ui {

// Makes every date box of the program take a date typed with its separators,
// "01/09/2026" as well as "01092026": once a part is complete the box moves on
// to the next part by itself, so the separator typed after it is the one
// already passed and is dropped instead of moving on a second time. Installed
// once for the whole application.
void acceptTypedDates();

// A day typed that the month shown lacks ("31" into February) waits for the
// month typed after it, the box holding and showing the date it held before
// meanwhile. Settles every such date in the boxes inside `window`, as leaving
// the box would: the day in the month meant, or refused with a message and
// the date held kept. False when one was refused, here or as the click now
// being handled took the focus from its box.
bool settleTypedDates(QWidget* window);

} // namespace ui
