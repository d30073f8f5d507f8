#pragma once

#include "platform/db/database_fwd.h"

namespace student_reports {

// Fills this program's rows of tmpEnqVsAdm for one academic year: per calendar
// day and class, the enquiries received and the students who joined, from the
// year's first day to its last, both included. An enquiry's class and a joined
// class are the same class when their names match without regard to case or
// surrounding blanks. No year of that id leaves the table empty. One transaction.
void FillEnqVsAdm(db::Database& database, int yearId);

} // namespace student_reports
