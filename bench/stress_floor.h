#pragma once

#include "platform/db/database_fwd.h"

#include <QStringList>

namespace stress {

struct Tally;

// The floor of the run's admissions: the rows an admission writes, taken
// from students the run admitted and changed no further, written again by
// plain statements in one transaction per student, with the admissions'
// mean time beside it and their ratio to it. The lines to print; none when
// no admission was timed.
QStringList admissionFloorLines(db::Database& database, const Tally& tally);

} // namespace stress
