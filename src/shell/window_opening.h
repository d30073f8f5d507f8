#pragma once

#include "shell/menu_tree.h"

#include <QString>

namespace shell {

// Opens a registered window by its name: through the main window in the
// given way when there is one, otherwise shown by itself (as in tests), so
// the opener stays usable beside a modeless window.
void openWindowByName(const QString& windowName, ShowMode mode);

} // namespace shell
