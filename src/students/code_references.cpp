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

    // Where pupils stand and stood: their class of each year (with the class
    // they joined in and the one they stand in now), the classes on their
    // record, the class and division they left from with a certificate.
    // Columns one save writes together are called alike, so that a deletion
    // names them the same whichever it meets first. A drop-out's class and
    // division are kept by the schema (its save needs the student in them).
    db::registerCodeReference("StudentClass", "nclassid", "Classes", "pupils' placements");
    db::registerCodeReference("StudentClass", "cdivisionid", "Division", "pupils' placements");
    db::registerCodeReference("StudentClass", "ngroupid", "Groups", "pupils' placements");
    db::registerCodeReference("Students", "nJoinedClassID", "Classes", "pupils' placements");
    db::registerCodeReference("Students", "nCurrentClassId", "Classes", "pupils' placements");
    db::registerCodeReference("Students", "nFClass", "Classes", "students");
    db::registerCodeReference("Students", "nTClass", "Classes", "students");
    db::registerCodeReference("Students", "nLeftClassID", "Classes", "transfer certificates");
    db::registerCodeReference("TransferCertificateDetails", "nClassID", "Classes", "transfer certificates");
    db::registerCodeReference("TransferCertificateDetails", "sDiv", "Division", "transfer certificates");
}

} // namespace students
