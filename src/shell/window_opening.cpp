/*
 * Opens a window by its name through the main window when one exists, and otherwise shows the
 * registry's own instance directly.
 */
#include "shell/window_opening.h"

#include "platform/ui/window_registry.h"
#include "shell/main_window.h"

#include <QWidget>

namespace shell {

void openWindowByName(const QString& windowName, ShowMode mode)
{
    if (mdiORVIK* main = mdiORVIK::instance()) {
        main->openWindow(windowName, mode, true);
        return;
    }
    // The mode plays no part here, and a null instance means that nothing is shown and no error is
    // raised.
    if (QWidget* window = ui::WindowRegistry::instance().instanceOf(windowName))
        window->show();
}

} // namespace shell
