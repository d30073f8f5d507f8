#include "school_year/windows.h"

#include "platform/ui/window_registry.h"
#include "school_year/academic_year_window.h"

namespace school_year {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmAcademicYear"), [] { return new frmAcademicYear; });
}

} // namespace school_year
