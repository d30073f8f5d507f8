#pragma once

class QWidget;

namespace ui {

// Places a child window in the middle of the main window's client area
// (its MDI sub-window when it has one), or of the screen for a top-level dialog.
void centerInClientArea(QWidget* window);

} // namespace ui
