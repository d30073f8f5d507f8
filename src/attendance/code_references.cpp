#include "attendance/code_references.h"

#include "academic/code_references.h"
#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"

namespace attendance {

namespace {

// Absences marked in a gone class go; those of a gone division or term are
// given another or go, from the list.
void registerAttendanceMends()
{
    db::registerOrphanMend("StudentAbsent", "*", db::givenOrDeleted());
    db::registerOrphanMend("StudentAbsent", "nClassID", db::deletedOnly());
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
