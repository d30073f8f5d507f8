#include "sick_bay/code_references.h"

#include "platform/db/code_references.h"

namespace sick_bay {

void registerCodeReferences()
{
    db::registerCodeTable("consultation", "nid", "tDescription", "consultation type");
    db::registerCodeTable("symptoms", "nsymid", "tDescription", "symptom");
    db::registerCodeTable("doctor", "ndoctorid", "tName", "doctor");
    db::registerCodeReference("StudSickReport", "ntypeid", "consultation", "sick bay visits");
    db::registerCodeReference("StudSickReport", "ndoctorid", "doctor", "sick bay visits");
    db::registerCodeReference("StudSickReport", "nhospitalid", "Hospital", "sick bay visits");
    db::registerCodeReference("studsymptoms", "symptomid", "symptoms", "sick bay visits");
    db::registerCodeReference("studstaff", "tempid", "Employee", "sick bay visits");
}

} // namespace sick_bay
