#include "shell/windows.h"

#include "platform/ui/window_registry.h"
#include "shell/about_window.h"
#include "shell/preview_parent_window.h"
#include "shell/working_date_window.h"

namespace shell {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmCurrDate"), [] { return new frmCurrDate; });
    registry.registerWindow(QStringLiteral("frmAbout1"), [] { return new frmAbout1; });
    registry.registerWindow(QStringLiteral("frmStmt"), [] { return new frmStmt; });
}

} // namespace shell
