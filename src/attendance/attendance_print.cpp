#include "attendance/attendance_print.h"

namespace attendance {

report::ReportPreview* printAttendanceSheet(report::ReportControl& control, const AttendancePrint& print)
{
    (void)control;
    (void)print;
    return nullptr;
}

} // namespace attendance
