#pragma once

#include "platform/report/report_fwd.h"

#include <QString>

namespace attendance {

// What the printed attendance sheet of a class division and term is chosen by.
struct AttendancePrint {
    int yearId = 0;      // the sheet's academic year
    int classId = 0;
    QString division;
    int termId = 0;
    QString termName;
    QString monthName;   // named on the sheet
};

// Prints the saved attendance of the class division in the term of the
// sheet's year, naming its class teacher of that year, through the given
// report control, in the preview. A failure is shown with the title
// "ATTENDANCE SHEET"; then nullptr comes back.
report::ReportPreview* printAttendanceSheet(report::ReportControl& control, const AttendancePrint& print);

} // namespace attendance
