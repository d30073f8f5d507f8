#pragma once

#include "academic/class_lists.h"
#include "platform/db/database_fwd.h"
#include "platform/db/orphan_mends.h"

#include <QVector>
#include <optional>

// The week a class's subjects fill: Setup, Class - Subjects saves the subjects
// of a class (of one of its groups, in a class taught in groups) only when
// their periods a week fill the class's week exactly.
namespace academic {

// The periods a week the subjects must fill: the class's periods a day less
// 4, times its days; nothing when either is not set (any total is then taken).
std::optional<int> periodsToFill(const ClassWeek& week);

// The periods a week subjects take, in the order they are listed, counted as
// the window counts them: in whole periods, the running total rounded (halves
// to the even one) at each subject.
double periodsTaken(const QVector<double>& hours);

// The check of the list's mends of ClassSubjects rows (a subject given or taken
// out, a group given or left none, a gone class's rows taken out), inside the
// change's transaction: takes the lock the window's Save takes for each class
// and group's subjects the rows stand in or move to, then refuses
// (db::CodeRefusal) where the change would take one of those lists' periods a
// week off the class's week, further off it, or past it. A list already off
// its week, as an earlier release may have left it, may be brought nearer.
void refuseUnfilledClassWeeks(db::Database& database, const db::OrphanChange& change);

} // namespace academic
