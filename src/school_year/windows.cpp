/*
 * Fills the program's shared window registry with the windows of the school year, each under its
 * class name beside a function that makes it, and gives the report control the reader of the
 * letterhead. No window is built here.
 */
#include "school_year/windows.h"

#include "platform/report/report_control.h"
#include "platform/ui/window_registry.h"
#include "school_year/academic_year_window.h"
#include "school_year/holiday_calendar_window.h"
#include "school_year/holiday_report_window.h"
#include "school_year/school_info_window.h"
#include "school_year/school_letterhead.h"
#include "school_year/terms_window.h"

namespace school_year {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    // The function makes a new window without a parent at each call; it runs when called, not at
    // registration.
    registry.registerWindow(QStringLiteral("frmAcademicYear"), [] { return new frmAcademicYear; });
    registry.registerWindow(QStringLiteral("frmCalender"), [] { return new frmCalender; });
    registry.registerWindow(QStringLiteral("frmTerms"), [] { return new frmTerms; });
    registry.registerWindow(QStringLiteral("frmSchoolInfo"), [] { return new frmSchoolInfo; });
    registry.registerWindow(QStringLiteral("frmRptHoliday"), [] { return new frmRptHoliday; });
    // Printed reports carry the school's name and emblem in their heading.
    report::ReportControl::setLetterheadSource(&readLetterhead);
}

} // namespace school_year
