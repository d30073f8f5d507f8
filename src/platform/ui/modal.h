#pragma once

#include <functional>

class QDialog;

namespace ui {

// Shows a dialog modally and returns its result. Tests install a runner that
// shows it without blocking, so no test waits on a real dialog.
int runModal(QDialog* dialog);

using ModalRunner = std::function<int(QDialog*)>;
void setModalRunner(ModalRunner runner);

} // namespace ui
