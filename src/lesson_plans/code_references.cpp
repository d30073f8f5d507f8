#include "lesson_plans/code_references.h"

#include "academic/code_references.h"
#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"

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

// How the plans' rows naming a gone entry are mended, from the list: a plan
// of a gone class goes with its topics and schedule; one of a gone division,
// subject or teacher is given another or goes with them; a gone topic is
// given another or taken off the plan. A topic of a gone class or subject is
// given another or goes, refused while plans name it.
void registerPlanMends()
{
    const auto planMend = [](db::OrphanMend mend, const QStringList& lines) {
        mend.linesGoWith = lines;
        return mend;
    };
    const QStringList yearLines{QStringLiteral("YearPlanDtls"), QStringLiteral("YearPlanComplete.nYearPlanID")};
    db::registerOrphanMend("YearPlanHdr", "*", planMend(db::givenOrDeleted(), yearLines));
    db::registerOrphanMend("YearPlanHdr", "nClassID", planMend(db::deletedOnly(), yearLines));
    db::registerOrphanMend("WeekPlanHdr", "*", planMend(db::givenOrDeleted(), {QStringLiteral("WeekPlanDtls")}));
    db::registerOrphanMend("WeekPlanHdr", "nClassID", planMend(db::deletedOnly(), {QStringLiteral("WeekPlanDtls")}));
    db::registerOrphanMend("YearPlanDtls", "nTopicID", db::givenOrDeleted());
    db::registerOrphanMend("YearPlanDtls", "YPlanID", db::deletedOnly());
    db::registerOrphanMend("WeekPlanDtls", "nTopicID", db::givenOrDeleted());
    db::registerOrphanMend("WeekPlanDtls", "WPlanID", db::deletedOnly());
    db::registerOrphanMend("YearPlanComplete", "nTopicId", db::givenOrDeleted());
    db::registerOrphanMend("Topic", "*", db::givenOrDeleted(db::kNeededRowsRank));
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
