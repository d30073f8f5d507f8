#include "lesson_plans/code_references.h"

#include "platform/db/code_references.h"

namespace lesson_plans {

namespace {

// The columns of a plan's header that name its class, division, subject and teacher.
void registerPlanReferences(const char* headers, const char* users)
{
    db::registerCodeReference(headers, "nClassID", "Classes", users);
    db::registerCodeReference(headers, "div", "Division", users);
    db::registerCodeReference(headers, "nSubjectID", "Subjects", users);
    db::registerCodeReference(headers, "TEmpID", "Employee", users);
}

} // namespace

void registerCodeReferences()
{
    db::registerCodeTable("Topic", "ntopicid", "ttopicname", "topic");

    db::registerCodeReference("Topic", "nclassid", "Classes", "lesson topics");
    db::registerCodeReference("Topic", "nsubjectid", "Subjects", "lesson topics");
    registerPlanReferences("YearPlanHdr", "year plans");
    registerPlanReferences("WeekPlanHdr", "week plans");
    db::registerCodeReference("YearPlanDtls", "nTopicID", "Topic", "year plans");
    db::registerCodeReference("WeekPlanDtls", "nTopicID", "Topic", "week plans");
    db::registerCodeReference("YearPlanComplete", "nTopicId", "Topic", "year plan schedules");
}

} // namespace lesson_plans
