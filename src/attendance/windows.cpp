/*
 * Registers a factory under the name frmAttendance, which makes a new window at each call.
 */
#include "attendance/windows.h"

#include "attendance/attendance_window.h"
#include "platform/ui/window_registry.h"

namespace attendance {

void registerWindows()
{
    ui::WindowRegistry::instance().registerWindow(QStringLiteral("frmAttendance"), [] { return new frmAttendance; });
}

} // namespace attendance
