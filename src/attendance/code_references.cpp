#include "attendance/code_references.h"

#include "academic/code_references.h"
#include "attendance/absent_mends.h"
#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"

namespace attendance {

namespace {

// Attendance days are the pupils' history: days naming a gone class,
// division or term are given another from the list, as the month's save
// would write them, and never deleted by it. The sheet shows a pupil's days
// by the pupil's place in a class, not by what they name, and does not mark
// them: it is no window to mend them in.
void registerAttendanceMends()
{
    db::registerKeptRows("StudentAbsent", "attendance days");
    db::OrphanMend days = db::givenOnly();
    days.check = checkAbsentDaysMend;
    db::registerOrphanMend("StudentAbsent", "*", days);
}

} // namespace

void registerCodeReferences()
{
    // A day written for today alone names no class, division or term.
    db::registerCodeReference("StudentAbsent", "nClassID", "Classes", "attendance");
    db::registerCodeReference("StudentAbsent", "DivisionID", "Division", "attendance");
    db::registerCodeReference("StudentAbsent", "nTermID", "Terms", "attendance");
    // A day's absences by their class and division.
    shell::registerRowWords("StudentAbsent", academic::classDivisionInWords("r.nClassID", "r.DivisionID"),
                            db::RowWordsForm::Of, "mnuAttendance");
    registerAttendanceMends();
}

} // namespace attendance
