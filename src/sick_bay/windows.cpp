/*
 * Registers factories for the sick report window and the four code-table windows its buttons open.
 * withSickReport and those buttons find the windows by these exact names, so a name changed here
 * must change there too.
 */
#include "sick_bay/windows.h"

#include "platform/ui/window_registry.h"
#include "sick_bay/code_table_windows.h"
#include "sick_bay/sick_report_window.h"

namespace sick_bay {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmSickReport"), [] { return new frmSickReport; });
    registry.registerWindow(QStringLiteral("frmConsultation"), [] { return consultationWindow(); });
    registry.registerWindow(QStringLiteral("frmSymptoms"), [] { return symptomsWindow(); });
    registry.registerWindow(QStringLiteral("frmDoctor"), [] { return doctorWindow(); });
    registry.registerWindow(QStringLiteral("frmHospital"), [] { return hospitalWindow(); });
}

} // namespace sick_bay
