/*
 * Supplies the list queries for the exam mark-sheet launcher and prints the chosen student's
 * sheet. The queries carry no values of their own; the caller binds them in placeholder order.
 */
#include "report_cards/exam_mark_report.h"

#include "platform/report/report_control.h"
#include "platform/ui/failure.h"
#include "shell/shared_procedures.h"
#include "shell/report_launch.h"

namespace report_cards {

namespace {

const QString kReportFile = QStringLiteral("\\Reports\\rptExamMarkSheet.rpt");

} // namespace

db::BoundQuery termsOfYearQuery()
{
    return {QStringLiteral("SELECT Termid, Term FROM Terms WHERE nYearID = ? ORDER BY Termid"), {}};
}

db::BoundQuery examMarkSheetStudentsQuery()
{
    // Joining NULL with || gives NULL, so each name part is replaced by a blank to keep the entry
    // from vanishing. Number A12 with no initials, Ann and Lee reads "A12", four blanks, "Ann
    // Lee".
    return {QStringLiteral("SELECT s.sAdmnNo, s.sAdmnNo || '  ' || COALESCE(s.sinitials, ' ') || ' ' "
                           "|| COALESCE(s.sfirstname, ' ') || ' ' || COALESCE(s.slastname, ' ') AS StudName "
                           "FROM Students s INNER JOIN StudentClass c ON c.sadmnno = s.sAdmnNo "
                           "WHERE c.nYearID = ? AND c.nclassid = ? AND c.cdivisionid = ? ORDER BY s.sAdmnNo"),
            {}};
}

// Sets up the control under a guard that shows a failure, and launches only if every step went
// through. Term 4 is passed as "@Term;4;TRUE".
report::ReportPreview* PrintExamMarkSheet(report::ReportControl& control, const ExamMarkSheetChoice& choice)
{
    const bool prepared = ui::runShowingFailure(
        [&] {
            control.reset();
            control.setReportFileName(shell::reportFilePath(kReportFile));
            // The engine binds the selection's value and the parameters.
            control.setSelectionFormula(QStringLiteral("{vw_rptExamMarkSheet.sAdmnNo}='")
                                        + modMain::SqlQuote(choice.admnNo) + QLatin1Char('\''));
            control.setParameterField(0, QStringLiteral("@Term;%1;TRUE").arg(choice.termId));
            control.setParameterField(1, QStringLiteral("@ExamType;%1;TRUE").arg(choice.examTypeId));
        },
        QString(), ui::MsgIcon::Critical);
    return prepared ? shell::launchReport(control, QString()) : nullptr;
}

} // namespace report_cards
