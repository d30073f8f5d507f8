#pragma once

#include "platform/db/database_fwd.h"
#include "platform/report/report_layout.h"

namespace school_year {

// The school's name, address and emblem for the heading of printed reports,
// and the academic year the program works in.
report::Letterhead readLetterhead(db::Database& database);

} // namespace school_year
