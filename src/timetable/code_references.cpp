#include "timetable/code_references.h"

#include "platform/db/code_references.h"

namespace timetable {

void registerCodeReferences()
{
    db::registerCodeReference("TeacherGroup", "nClassID", "Classes", "teacher groups");
    db::registerCodeReference("TeacherGroup", "nSubjectID", "Subjects", "teacher groups");
    db::registerCodeReference("TeacherGroup", "tEmpID", "Employee", "teacher groups");
    db::registerCodeReference("TimeTableHdr", "nclassid", "Classes", "stored timetables");
    db::registerCodeReference("TimeTableHdr", "cdivisionid", "Division", "stored timetables");
    db::registerCodeReference("TimeTableDet", "tempid", "Employee", "stored timetables");
    db::registerCodeReference("TimeTableDet", "nSubjectID", "Subjects", "stored timetables");
}

} // namespace timetable
