#include "academic/windows.h"

#include "academic/class_division_window.h"
#include "academic/class_subjects_window.h"
#include "academic/groups_window.h"
#include "academic/subject_setup_window.h"
#include "platform/ui/window_registry.h"

namespace academic {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmGroups"), [] { return new frmGroups; });
    registry.registerWindow(QStringLiteral("frmclassdivision"), [] { return new frmclassdivision; });
    registry.registerWindow(QStringLiteral("frmSubGrp"), [] { return new frmSubGrp; });
    registry.registerWindow(QStringLiteral("frmClassSubject"), [] { return new frmClassSubject; });
}

} // namespace academic
