#pragma once

#include "platform/db/database_fwd.h"

namespace stress {

struct Findings;

// What must always hold in the later subsystems' rows after a run: no stock
// below zero on any date, a particular moved only out of where it stands and
// once per note, one voucher per purchase invoice, one invoice per
// parent and term, no name twice in a code table, no loan without its copy,
// one stored timetable day and attendance day per key. Adds what it finds.
void checkLaterSubsystems(db::Database& database, Findings& findings);

} // namespace stress
