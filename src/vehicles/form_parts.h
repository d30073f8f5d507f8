#pragma once

class QDateEdit;
class QLineEdit;
class QWidget;

namespace vehicles {

// A text box with the control name the windows give it; limit 0: no limit.
QLineEdit* namedBox(QWidget* parent, const char* name, int limit = 0);
// A date picker with its calendar, showing dd/mm/yyyy.
QDateEdit* datePicker(QWidget* parent, const char* name);

} // namespace vehicles
