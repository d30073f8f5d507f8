/*
 * Supplies the settings that set the year and week plan windows apart: titles, list label, report
 * path and the kind of plan. Each call returns a fresh copy.
 */
#include "lesson_plans/plan_windows.h"

namespace lesson_plans {

TopicPlanSettings yearPlanSettings()
{
    TopicPlanSettings settings;
    settings.windowName = QStringLiteral("frmYearPlan");
    settings.caption = QStringLiteral("Year Plan");
    // In plans.cpp this kind selects the YearPlan tables, and savePlan moves the schedule along
    // only for it.
    settings.kind = PlanKind::Year;
    settings.listLabel = QStringLiteral("Select all the Topics to be covered in the selected month ");
    settings.messageTitle = QStringLiteral("YEAR PLAN");
    // Differs from messageTitle here, while the week plan uses one title for both.
    settings.saveFailureTitle = QStringLiteral("REPORT");
    settings.reportFile = QStringLiteral("\\Reports\\rptYearPlan.rpt");
    return settings;
}

TopicPlanSettings weekPlanSettings()
{
    TopicPlanSettings settings;
    settings.windowName = QStringLiteral("frmWeekPlan");
    settings.caption = QStringLiteral("Weekly Lesson Plan");
    settings.kind = PlanKind::Week;
    settings.listLabel = QStringLiteral("Select all the Topics to be covered in the selected week");
    settings.messageTitle = QStringLiteral("WEEK PLAN");
    settings.saveFailureTitle = QStringLiteral("WEEK PLAN");
    settings.reportFile = QStringLiteral("\\Reports\\rptWeekPlan.rpt");
    return settings;
}

} // namespace lesson_plans
