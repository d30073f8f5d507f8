#pragma once

#include <QSize>

class QRect;
class QWidget;

namespace ui {

// Places a child window in the middle of the main window's client area
// (its MDI sub-window when it has one), or of the screen for a top-level dialog.
void centerInClientArea(QWidget* window);

// The area a window stands in: its MDI area's inner part, or the screen's
// available part for a window of its own.
QRect workArea(const QWidget* window);

// Sizes a window (its MDI frame when it has one) to its layout's size hint, or
// to the size it asked for when that is larger, within its work area; a window
// whose content needs more than the work area scrolls inside itself. From then
// on the window grows with its content (a list filled after a choice, a panel
// shown), never beyond the work area, and stays inside it.
void fitToWorkArea(QWidget* window, QSize asked = QSize());

} // namespace ui
