#pragma once

namespace ui {

// Makes every date box of the program take a date typed with its separators,
// "01/09/2026" as well as "01092026": once a part is complete the box moves on
// to the next part by itself, so the separator typed after it is the one
// already passed and is dropped instead of moving on a second time. Installed
// once for the whole application.
void acceptTypedDates();

} // namespace ui
