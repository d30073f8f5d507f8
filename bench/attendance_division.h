#pragma once

#include "attendance/attendance_print.h"

namespace bench {

// The generated school's latest year and its first term, from September to
// mid-December, with a division of sixty (Z) added to class 1 whose every day
// of the term is saved; its class teacher is employee 7. Opens the school.
attendance::AttendancePrint divisionOfSixty();

} // namespace bench
