#pragma once

#include <QString>

class QWidget;

namespace vehicles {

// Shows a registered window modally and waits until it closes: through the
// main window when there is one, otherwise over `owner`. A window that is not
// built yet is reported as not available.
void showModalOver(QWidget* owner, const QString& windowName);

// Shows a registered window modeless, as a child window of the main window
// when there is one; a window not built yet is reported as not available.
void showModeless(const QString& windowName);

} // namespace vehicles
