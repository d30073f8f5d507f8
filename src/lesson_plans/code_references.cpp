#include "lesson_plans/code_references.h"

#include "academic/code_references.h"
#include "lesson_plans/topics.h"
#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"

#include <tuple>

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

QByteArray topicInWords(const QByteArray& column)
{
    return shell::nameInWords("Topic", "ntopicid", "ttopicname", "topic", column);
}

// A plan by its subject, class and division: "MATHS in PRIMARY 1 C"; `alias`
// the header's row.
QByteArray planInWords(const QByteArray& alias)
{
    return academic::subjectInWords(alias + ".nSubjectID") + " || ' in ' || "
         + academic::classDivisionInWords(alias + ".nClassID", alias + ".div");
}

// A plan's header is a list its topics name (they go with it), named by its
// number; its rows and its topics' are named by the plan, the topics of a
// plan gone by their topic.
void registerPlanWords(const char* headers, const char* key, const char* details, const char* words,
                       const char* users, const char* menuItem)
{
    using db::RowWordsForm;
    db::registerCodeTable(headers, key, key, words);
    db::registerSchemaReference(details, key, headers, users);
    shell::registerRowWords(headers, planInWords("r"), RowWordsForm::Colon, menuItem);
    shell::registerLineWords(details, key, headers, key, planInWords("h"), RowWordsForm::Colon,
                             topicInWords("r.nTopicID"), menuItem);
}

// How the plans' rows naming a gone entry are mended. No window deletes a
// plan with its topics and schedule, nor a schedule's row: a plan naming a
// gone class, division, subject or teacher, and a schedule's row naming a
// gone topic, are given another. A plan's gone topic is given another or
// taken off the plan, as its window takes a topic off. A topic of a gone
// class or subject is given another (not a title its new class and subject
// have already) or goes, as Setup, Topics deletes it, refused while plans
// name it.
void registerPlanMends()
{
    for (const char* headers : {"YearPlanHdr", "WeekPlanHdr"}) {
        db::OrphanMend plan = db::givenOnly();
        // A year plan's schedule names it by its number alone.
        if (QLatin1String(headers) == QLatin1String("YearPlanHdr"))
            plan.linesJoinedWith = QStringList{QStringLiteral("YearPlanComplete.nYearPlanID")};
        db::registerOrphanMend(headers, "*", plan);
        db::registerOrphanMend(headers, "nClassID", plan);
    }
    db::registerKeptRows("YearPlanComplete", "a plan's schedule: topics done and why not");
    db::registerOrphanMend("YearPlanComplete", "nTopicId", db::givenOnly());
    for (const auto& [details, plan, window] :
         {std::tuple{"YearPlanDtls", "YPlanID", "Year Plan: choose the plan's month"},
          std::tuple{"WeekPlanDtls", "WPlanID", "Week Plan: choose the plan's month, week"}}) {
        const QString steps = QStringLiteral("Student, Lesson Plan, %1, class, division, subject and teacher; ")
                                  .arg(QLatin1String(window));
        db::OrphanMend topic = db::givenOrDeleted();
        topic.deletedIn = steps + QStringLiteral("Edit, un-tick the topic, then Save; or tick it, then Delete and "
                                                 "answer Yes");
        db::registerOrphanMend(details, "nTopicID", topic);
        db::OrphanMend ofGonePlan = db::deletedOnly();
        ofGonePlan.deletedIn = steps + QStringLiteral("tick the plan's topics, then Delete and answer Yes");
        db::registerOrphanMend(details, plan, ofGonePlan);
    }
    db::OrphanMend topic = db::givenOrDeleted(db::kNeededRowsRank);
    topic.check = checkTopicMend;
    topic.deletedIn = QStringLiteral("Setup, Topics: Find, type the topic's Topic ID, then Delete and answer Yes");
    db::registerOrphanMend("Topic", "*", topic);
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

    shell::registerRowWords("Topic", topicInWords("r.ntopicid"), db::RowWordsForm::Colon, "mnuTopic");
    registerPlanWords("YearPlanHdr", "YPlanID", "YearPlanDtls", "year plan", "year plans", "mnuYrPlan");
    registerPlanWords("WeekPlanHdr", "WPlanID", "WeekPlanDtls", "week plan", "week plans", "mnuWeekPlan");
    shell::registerRowWords("YearPlanComplete",
                            "(SELECT " + planInWords("h") + " FROM YearPlanHdr h WHERE h.YPlanID = r.nYearPlanID)",
                            db::RowWordsForm::Colon, "mnuYrPlanSch");
    registerPlanMends();
}

} // namespace lesson_plans
