#pragma once

#include "platform/db/database_fwd.h"
#include "platform/db/shown_entries.h"

#include <QString>
#include <QVector>
#include <optional>

// Year plans (a teacher's topics for one month: YearPlanHdr, YearPlanDtls)
// and week plans (for one week of a month: WeekPlanHdr, WeekPlanDtls). A plan
// is one header per selection and one row per planned topic. Failures are
// thrown as db::DbError; a save writes all or nothing.
namespace lesson_plans {

enum class PlanKind { Year, Week };

// One selection: the year a plan is kept under, class, division, sub-subject,
// the teacher's employee code, the month (1..12) and, for a week plan, the week.
struct PlanSelection {
    int yearId = 0;
    int classId = 0;
    QString division;
    int subjectId = 0;
    int teacherCode = 0;
    int month = 0;
    QString week; // compared and stored trimmed
    // The class, subject and teacher as the window showed them chosen, which
    // a save compares with the entries their numbers name then.
    QVector<db::ShownEntry> shown = {};
};

struct PlanTopic {
    int id = 0;
    QString title;
};

// The plan saved for the selection (its header), whether or not it has topics.
std::optional<int> findPlan(db::Database& database, PlanKind kind, const PlanSelection& selection);
// The topics of a plan as stored: every topic id, and those of them gone
// under an earlier release (classTopics and weekCandidates lack them), each
// in id order; read by one statement.
struct StoredPlanTopics {
    QVector<int> ids;
    QVector<int> gone;
};
StoredPlanTopics storedPlanTopics(db::Database& database, PlanKind kind, int planId);
// The topic ids of a plan, in id order.
QVector<int> planTopicIds(db::Database& database, PlanKind kind, int planId);
// Replaces the plan of the selection, and the plan shown (shownPlanId, 0 for
// none) when it is another, by a new plan holding these topics; the new id. A
// year plan's schedule goes with it to the new id (the selection's stored
// plan's first, then the shown plan's topics not scheduled there). The
// selection's stored plan is saved again as it stands, naming a class,
// division, subject, teacher or topic gone under an earlier release; while it
// holds such a topic again it keeps its id.
int savePlan(db::Database& database, PlanKind kind, int shownPlanId, const PlanSelection& selection,
             const QVector<int>& topicIds);
// The lock a plan's save takes alone and a year plan schedule's save takes
// shared, so that a schedule is never saved for a plan replaced meanwhile.
QString planSaveLock(PlanKind kind);

// Removes these topics from the plan (nothing for plan id 0).
void removePlanTopics(db::Database& database, PlanKind kind, int planId, const QVector<int>& topicIds);
// The plan of a year, class, division, subject and month that a print or the
// schedule works on: the teacher's (teacherCode > 0), or the lowest plan id of
// any teacher; 0 when there is none. A week plan is the chosen week's when a
// week is given.
int planOfMonth(db::Database& database, PlanKind kind, const PlanSelection& selection);

// The topics of one class and subject, by id.
QVector<PlanTopic> classTopics(db::Database& database, int classId, int subjectId);
// The topics a week plan offers: those of the month's year plan of the same
// year, class, division, subject and teacher, or every topic of the class and
// subject when there is no such year plan (or it holds none); always with the
// topics the week's own plan holds. By id.
QVector<PlanTopic> weekCandidates(db::Database& database, const PlanSelection& selection);

} // namespace lesson_plans
