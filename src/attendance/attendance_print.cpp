#include "attendance/attendance_print.h"

#include "platform/report/report_control.h"
#include "platform/ui/failure.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "shell/shared_procedures.h"
#include "staff/class_teachers.h"
#include "staff/teachers.h"

namespace attendance {

namespace {

const QString kAttendancePrintTitle = QStringLiteral("ATTENDANCE SHEET");

// The heading formulas and the record selection of the sheet.
void prepare(report::ReportControl& control, const AttendancePrint& print)
{
    db::Database& database = modMain::gcnMain();
    control.reset();
    control.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptAttendanceSheet.rpt")));

    // The class teacher of the sheet's year, named only when the employee is found.
    if (const auto teacher = staff::classTeacherOf(database, {print.yearId, print.classId, print.division}))
        if (const auto name = staff::titledNameOfStoredCode(database, teacher->code))
            control.setFormula(1, QStringLiteral("ClassTeacher='%1'").arg(modMain::SqlQuote(*name)));
    control.setFormula(2, QStringLiteral("ForMonth='Month : %1'").arg(modMain::SqlQuote(print.monthName.trimmed())));

    // The selection's values are bound when the engine translates it; the
    // year keeps out a term of the same name in another year.
    control.setSelectionFormula(QStringLiteral("{vAttendance.nClassID}=") + QString::number(print.classId)
                                + QStringLiteral(" and {vAttendance.DivisionID} = '") + modMain::SqlQuote(print.division)
                                + QStringLiteral("' and {Terms.term} ='") + modMain::SqlQuote(print.termName)
                                + QStringLiteral("' and {vAttendance.nyearid}=") + QString::number(print.yearId));
}

} // namespace

report::ReportPreview* printAttendanceSheet(report::ReportControl& control, const AttendancePrint& print)
{
    try {
        prepare(control, print);
    } catch (const std::exception& error) {
        ui::showFailure(error, kAttendancePrintTitle, ui::MsgIcon::Critical);
        return nullptr;
    }
    return shell::launchReport(control, kAttendancePrintTitle);
}

} // namespace attendance
