#include "timetable/windows.h"

#include "platform/ui/window_registry.h"
#include "timetable/timetable_window.h"

namespace timetable {

void registerWindows()
{
    auto& registry = ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmTimeTableold"), [] { return new frmTimeTableold; });
}

} // namespace timetable
