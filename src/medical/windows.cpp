/*
 * Makes the medical windows available by name by giving the window registry one creating function
 * for each.
 */
#include "medical/windows.h"

#include "medical/code_table_windows.h"
#include "medical/medical_listing_windows.h"
#include "medical/medical_record_window.h"
#include "medical/medical_report_window.h"
#include "medical/student_finder_window.h"
#include "platform/ui/window_registry.h"

namespace medical {

// The functions capture nothing and create a window when called, so registering builds no window.
// The names are lookup keys: frmSearch, for instance, finds the record window under
// "frmMedicalRecord", so a name has to change in both places.
void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmMedicalRecord"), [] { return new frmMedicalRecord; });
    // Uses the default opener, Menu, so Ok in a finder created here does not pass the number to
    // the record window.
    registry.registerWindow(QStringLiteral("frmSearch"), [] { return new frmSearch; });
    registry.registerWindow(QStringLiteral("frmRptMedical"), [] { return new frmRptMedical; });
    registry.registerWindow(QStringLiteral("frmMedical"), [] { return new frmMedical; });
    registry.registerWindow(QStringLiteral("frmRptBloodGroup"), [] { return new frmRptBloodGroup; });
    // The code tables from here on get their windows from functions instead of a class of their
    // own.
    registry.registerWindow(QStringLiteral("frmInsurance"), [] { return insuranceWindow(); });
    registry.registerWindow(QStringLiteral("frmDiseases"), [] { return diseasesWindow(); });
    registry.registerWindow(QStringLiteral("frmMedicines"), [] { return medicinesWindow(); });
    registry.registerWindow(QStringLiteral("frmAllergicReactions"), [] { return allergicReactionsWindow(); });
    registry.registerWindow(QStringLiteral("frmSplAttn"), [] { return specialAttentionWindow(); });
    registry.registerWindow(QStringLiteral("frmDeformity"), [] { return deformityWindow(); });
    registry.registerWindow(QStringLiteral("frmVaccination"), [] { return vaccinationWindow(); });
}

} // namespace medical
