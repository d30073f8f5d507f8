#include "staff/windows.h"

#include "platform/ui/window_registry.h"
#include "staff/contribution_allowances_window.h"
#include "staff/directors_of_studies_window.h"

namespace staff {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmDirectorofStudies"), [] { return new frmDirectorofStudies; });
    registry.registerWindow(QStringLiteral("frmSelAll"), [] { return new frmSelAll; });
}

} // namespace staff
