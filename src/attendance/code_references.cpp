#include "attendance/code_references.h"

#include "platform/db/code_references.h"

namespace attendance {

void registerCodeReferences()
{
    // A day written for today alone names no class, division or term.
    db::registerCodeReference("StudentAbsent", "nClassID", "Classes", "attendance");
    db::registerCodeReference("StudentAbsent", "DivisionID", "Division", "attendance");
    db::registerCodeReference("StudentAbsent", "nTermID", "Terms", "attendance");
}

} // namespace attendance
