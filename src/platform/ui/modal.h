#pragma once

#include <functional>

class QAction;
class QDialog;
class QMenu;
class QPoint;

namespace ui {

// Shows a dialog modally and returns its result. Tests install a runner that
// shows it without blocking, so no test waits on a real dialog.
int runModal(QDialog* dialog);

using ModalRunner = std::function<int(QDialog*)>;
void setModalRunner(ModalRunner runner);

// Shows a context menu at a screen position and returns the chosen item (its
// command has run by then), or nullptr. Tests install a runner that records
// the menu instead of waiting on it.
QAction* runPopupMenu(QMenu* menu, const QPoint& position);

using PopupMenuRunner = std::function<QAction*(QMenu*, const QPoint&)>;
void setPopupMenuRunner(PopupMenuRunner runner);

} // namespace ui
