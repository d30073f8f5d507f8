#pragma once

#include "platform/db/database_fwd.h"
#include "platform/db/orphan_mends.h"

namespace attendance {

// Inside the list's change of attendance days naming a gone class, division
// or term (Give Another), before it writes: takes the months' locks the
// month's save takes for the class divisions the days stand under, now and
// after the change, in the save's order (a pupil's own month is kept by the
// one statement that changes his days), and refuses (db::CodeRefusal, "...: nothing is changed.") days given a
// class or a division where the class does not run that division in the
// days' school year, as the sheet offers only such.
void checkAbsentDaysMend(db::Database& database, const db::OrphanChange& change);

} // namespace attendance
