#pragma once

#include "lesson_plans/topic_plan_form.h"

namespace lesson_plans {

// "Year Plan": the topics a teacher plans to cover in each month.
class frmYearPlan : public TopicPlanForm {
    Q_OBJECT
public:
    explicit frmYearPlan(QWidget* parent = nullptr);
};

// "Weekly Lesson Plan": the topics of one week of a month.
class frmWeekPlan : public TopicPlanForm {
    Q_OBJECT
public:
    explicit frmWeekPlan(QWidget* parent = nullptr);
};

} // namespace lesson_plans
