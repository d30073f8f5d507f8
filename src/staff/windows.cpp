#include "staff/windows.h"

#include "platform/ui/window_registry.h"
#include "staff/class_teacher_window.h"

namespace staff {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmClassTeacher"), [] { return new frmClassTeacher; });
}

} // namespace staff
