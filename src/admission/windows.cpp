/*
 * Registers the admission window under its name, with a factory that makes a new frmAdmission on
 * each call.
 */
#include "admission/windows.h"

#include "admission/admission_window.h"

#include "platform/ui/window_registry.h"

namespace admission {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmAdmission"), [] { return new frmAdmission; });
}

} // namespace admission
