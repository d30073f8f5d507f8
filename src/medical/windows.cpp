#include "medical/windows.h"

#include "medical/code_table_windows.h"
#include "medical/medical_listing_windows.h"
#include "medical/medical_record_window.h"
#include "medical/medical_report_window.h"
#include "medical/student_finder_window.h"
#include "platform/ui/window_registry.h"

namespace medical {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmMedicalRecord"), [] { return new frmMedicalRecord; });
    registry.registerWindow(QStringLiteral("frmSearch"), [] { return new frmSearch; });
    registry.registerWindow(QStringLiteral("frmRptMedical"), [] { return new frmRptMedical; });
    registry.registerWindow(QStringLiteral("frmMedical"), [] { return new frmMedical; });
    registry.registerWindow(QStringLiteral("frmRptBloodGroup"), [] { return new frmRptBloodGroup; });
    registry.registerWindow(QStringLiteral("frmInsurance"), [] { return new frmInsurance; });
    registry.registerWindow(QStringLiteral("frmDiseases"), [] { return new frmDiseases; });
    registry.registerWindow(QStringLiteral("frmMedicines"), [] { return new frmMedicines; });
    registry.registerWindow(QStringLiteral("frmAllergicReactions"), [] { return new frmAllergicReactions; });
    registry.registerWindow(QStringLiteral("frmSplAttn"), [] { return new frmSplAttn; });
    registry.registerWindow(QStringLiteral("frmDeformity"), [] { return new frmDeformity; });
    registry.registerWindow(QStringLiteral("frmVaccination"), [] { return new frmVaccination; });
}

} // namespace medical
