/*
 * Enters four timetable windows in the window registry, each under its class name with a function
 * that builds a new, parentless window when it is called. The name strings are the lookup keys, so
 * they must stay as their callers write them.
 */
#include "timetable/windows.h"

#include "platform/ui/window_registry.h"
#include "timetable/class_period_window.h"
#include "timetable/subject_group_window.h"
#include "timetable/timetable_report_window.h"
#include "timetable/timetable_window.h"

namespace timetable {

void registerWindows()
{
    auto& registry = ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmTimeTableold"), [] { return new frmTimeTableold; });
    registry.registerWindow(QStringLiteral("frmClassPeriod"), [] { return new frmClassPeriod; });
    registry.registerWindow(QStringLiteral("frmSubjectGroup"), [] { return new frmSubjectGroup; });
    registry.registerWindow(QStringLiteral("frmTimeTablerpt"), [] { return new frmTimeTablerpt; });
}

} // namespace timetable
