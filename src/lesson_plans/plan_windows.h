#pragma once

#include "lesson_plans/topic_plan_form.h"

namespace lesson_plans {

// "Year Plan" (frmYearPlan): the topics a teacher plans to cover in each month.
TopicPlanSettings yearPlanSettings();
// "Weekly Lesson Plan" (frmWeekPlan): the topics of one week of a month.
TopicPlanSettings weekPlanSettings();

} // namespace lesson_plans
