#include "staff/code_references.h"

#include "platform/db/code_references.h"

namespace staff {

void registerCodeReferences()
{
    db::registerCodeTable("contribution", "ctbrnid", "ctbrnname", "contribution");
    db::registerCodeTable("Allowances", "nallowanceid", "nallowance", "allowance");
    // A contribution's own allowances go with it, so the rows naming a
    // contribution never keep it (the schema keeps them from outliving it).
    db::registerCodeReference("SelectAll", "nallowanceid", "Allowances", "contribution allowances");
    db::registerCodeReference("ClassTeacher", "nClassId", "Classes", "class teachers");
    db::registerCodeReference("ClassTeacher", "cdivisionId", "Division", "class teachers");
    db::registerCodeReference("ClassTeacher", "tempID", "Employee", "class teachers");
    db::registerCodeReference("TeacherSubjects", "tempid", "Employee", "teacher subjects");
    db::registerCodeReference("TeacherSubjects", "nclassid", "Classes", "teacher subjects");
    db::registerCodeReference("TeacherSubjects", "divisionid", "Division", "teacher subjects");
    db::registerCodeReference("TeacherSubjects", "nsubjectid", "Subjects", "teacher subjects");
    // The level of a director of studies is kept by the schema and the
    // level's own lock (academic::lockStoredLevel).
    db::registerCodeReference("DirectorOfStudies", "tEmpID", "Employee", "directors of studies");
}

} // namespace staff
