#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <QVector>

// The schedule of a month's year plan (YearPlanComplete): for each topic
// whether it is on schedule ("Y", "N" or empty) and a remark. A plan's rows
// are always replaced together. Failures are thrown as db::DbError.
namespace lesson_plans {

struct ScheduleRow {
    int topicId = 0;
    // The topic's name as the grid shows it (the words of a topic gone under
    // an earlier release): a save refuses a row whose number now names
    // another topic.
    QString topicName;
    QString complete;
    QString reason;
};

// The plan's saved rows, in the order they were saved.
QVector<ScheduleRow> savedSchedule(db::Database& database, int planId);
// Replaces the plan's rows by these, remarks trimmed, in one transaction; row
// numbers run on from the largest in the table. A plan id of 0 (no year plan)
// is refused, and a plan no longer stored (saved again, under a new id, at
// another workstation meanwhile) refuses the save in words (db::CodeRefusal),
// as does a topic number that now names another topic than the row's name.
void saveSchedule(db::Database& database, int planId, const QVector<ScheduleRow>& rows);

// Inside a year plan's save that replaces the plan `fromPlanId` by `toPlanId`:
// its rows become the new plan's, but for topics the new plan's schedule
// holds already; those are dropped. Nothing moves when the ids are the same.
void moveSchedule(db::Database& database, int fromPlanId, int toPlanId);

} // namespace lesson_plans
