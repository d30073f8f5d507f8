/*
 * Ties each report-card window's name to a function that builds it, so that code holding only the
 * name can open the window through the registry. registerWindows fills the shared registry and has
 * to run before a name is looked up there. The names are plain strings, so a misspelt one shows up
 * at run time and not when compiling.
 */
#include "report_cards/windows.h"

#include "platform/ui/window_registry.h"
#include "report_cards/comment_sheet_windows.h"
#include "report_cards/exam_mark_sheet_window.h"
#include "report_cards/exam_mark_report_window.h"
#include "report_cards/exam_mark_window.h"
#include "report_cards/primary_mark_window.h"
#include "report_cards/reception_mark_window.h"
#include "report_cards/score_sheet_window.h"
#include "report_cards/sec_new_report_card_window.h"
#include "report_cards/secondary_mark_sheet_window.h"
#include "report_cards/topics_covered_window.h"
#include "report_cards/work_habits_window.h"
#include "report_cards/work_record_window.h"

namespace report_cards {

void registerWindows()
{
    // The registry is one shared object, reached by reference; a copy would lose the entries.
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    // The lambda constructs the window only when it is called, and each call gives a new one
    // without a Qt parent.
    registry.registerWindow(QStringLiteral("frmExamMarkII"), [] { return new frmExamMarkII; });
    registry.registerWindow(QStringLiteral("frmPrimaryMark"), [] { return new frmPrimaryMark; });
    registry.registerWindow(QStringLiteral("frmRecp"), [] { return new frmRecp; });
    registry.registerWindow(QStringLiteral("frmSecondaryMarkSheet"), [] { return new frmSecondaryMarkSheet; });
    registry.registerWindow(QStringLiteral("frmSecNewRpt"), [] { return new frmSecNewRpt; });
    registry.registerWindow(QStringLiteral("frmTopicCoverRptCard"), [] { return new frmTopicCoverRptCard; });
    // One class serves two names: the Kind fixes the table, the columns and the captions.
    registry.registerWindow(QStringLiteral("frmWrkHabits"),
                            [] { return new WorkHabitListForm(WorkHabitListForm::Kind::Habits); });
    registry.registerWindow(QStringLiteral("frmWrkHabitTrg"),
                            [] { return new WorkHabitListForm(WorkHabitListForm::Kind::Targets); });
    registry.registerWindow(QStringLiteral("frmWorkRecord"), [] { return new frmWorkRecord; });
    registry.registerWindow(QStringLiteral("frmRPTExamMark"), [] { return new frmRPTExamMark; });
    // Opened by no menu item.
    registry.registerWindow(QStringLiteral("frmReceptionreport"), [] { return new CommentSheetForm(receptionReportSheet()); });
    registry.registerWindow(QStringLiteral("frmScoreSheet"), [] { return new frmScoreSheet; });
    // The same form class as frmReceptionreport, told apart by the sheet description passed in.
    registry.registerWindow(QStringLiteral("frmExamMarkNew"), [] { return new CommentSheetForm(cardCommentSheet()); });
    registry.registerWindow(QStringLiteral("frmExamMark"), [] { return new frmExamMark; });
}

} // namespace report_cards
