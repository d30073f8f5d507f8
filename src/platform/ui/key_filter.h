#pragma once

#include <functional>

class QLineEdit;
class QWidget;

namespace ui {

// A key filter takes the character code of a key press and returns the code
// to use instead: 0 cancels the key, 1 inserts nothing, any other code is the
// character that is typed. Enter is 13, Backspace 8, Escape 27; Ctrl+A is 1, and
// handed on unchanged it reaches the box, which selects all its text.
using KeyFilter = std::function<int(int keyCode)>;

// Attaches the filter to the box through an event filter; several filters on
// one box run in the order they were attached, each on the code the one before
// it returned.
void attachKeyFilter(QWidget* box, KeyFilter filter);

// Sends a key press through the filters of a box as typing would (used by tests
// and by code that types on the user's behalf).
void typeKey(QWidget* box, int keyCode);

} // namespace ui
