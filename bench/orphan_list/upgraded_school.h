#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <functional>

namespace bench {

// A school of the release before this one, upgraded by the program's start
// and never analysed by hand afterwards: the run's school generated on the
// schema that release left (its files up to `releaseSchema`), `fill`
// writing there what that release left too, then the start's upgrade, as
// an office meets it. On PostgreSQL the old school is sampled before the
// upgrade, as its server keeps it, and the server's own sampling is held
// off afterwards; on SQLite it is not sampled, as no release did.
// Made once a run for each `name` (a SQLite file of its own, a schema of the
// run's database on PostgreSQL); the shared connection is left open on it,
// the latest year signed in, until leaveUpgradedSchool.
db::Database& openUpgradedSchool(const QString& name, int releaseSchema, const std::function<void(db::Database&)>& fill);

// The run's school generated anew on this release's schema, with what
// `fill` writes there, for benchmarks whose rows the run's school must not
// keep (every benchmark after them would meet them): made once a run for
// each `name`, open on the shared connection as openUpgradedSchool leaves it.
db::Database& openSchoolOfItsOwn(const QString& name, const std::function<void(db::Database&)>& fill);

// The shared connection closed, so that the next benchmark opens the run's
// school again.
void leaveUpgradedSchool();

} // namespace bench
