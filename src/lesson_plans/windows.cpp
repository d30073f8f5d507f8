/*
 * Ties each of four window names to a factory that builds a fresh window per call; the year plan
 * and the week plan share the class TopicPlanForm and differ in the settings passed to it.
 */
#include "lesson_plans/windows.h"

#include "lesson_plans/plan_windows.h"
#include "lesson_plans/schedule_window.h"
#include "lesson_plans/topic_window.h"
#include "platform/ui/window_registry.h"

namespace lesson_plans {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmTopicDetails"), [] { return new frmTopicDetails; });
    registry.registerWindow(QStringLiteral("frmYearPlan"), [] { return new TopicPlanForm(yearPlanSettings()); });
    registry.registerWindow(QStringLiteral("frmWeekPlan"), [] { return new TopicPlanForm(weekPlanSettings()); });
    registry.registerWindow(QStringLiteral("frmYearPlanComplete"), [] { return new frmYearPlanComplete; });
}

} // namespace lesson_plans
