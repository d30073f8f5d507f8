/*
 * Pairs the names of student-report windows with functions that create them, and hands the pairs
 * to the shared window registry.
 */
#include "student_reports/windows.h"

#include "platform/ui/window_registry.h"
#include "student_reports/general_report_window.h"
#include "student_reports/interest_report_window.h"
#include "student_reports/master_reports_window.h"
#include "student_reports/summary_reports_window.h"

namespace student_reports {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    // The lambda's body runs only when called, so registering builds no window.
    registry.registerWindow(QStringLiteral("frmMasterReports"), [] { return new frmMasterReports; });
    registry.registerWindow(QStringLiteral("frmSummaryReports"), [] { return new frmSummaryReports; });
    registry.registerWindow(QStringLiteral("frmGeneralReport"), [] { return new frmGeneralReport; });
    // The key is plain text, so renaming the class does not change it.
    registry.registerWindow(QStringLiteral("frmRptHobbies"), [] { return new frmRptHobbies; });
}

} // namespace student_reports
