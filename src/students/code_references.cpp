#include "students/code_references.h"

#include "platform/db/code_references.h"

namespace students {

void registerCodeReferences()
{
    db::registerCodeReference("Students", "scaste", "Caste", "students");
    db::registerCodeReference("Students", "ncategory", "StudCategory", "students");
    db::registerCodeReference("Students", "sreligion", "Religion", "students");
    db::registerCodeReference("Students", "nCounID", "Country", "students");
    db::registerCodeReference("Students", "nStateID", "State", "students");
    db::registerCodeReference("Parent", "nprofession", "Profession", "students' parents");
    db::registerCodeReference("ParentMaster", "nProfessionId", "Profession", "parent accounts");
}

} // namespace students
