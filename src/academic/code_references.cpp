#include "academic/code_references.h"

#include "platform/db/code_references.h"

namespace academic {

void registerCodeReferences()
{
    // A subject's main subject of 0, a pupil's class of 0 and a blank
    // division name none.
    db::registerCodeTable("Subjects", "nsubjectid", "ssubjectname", "subject", 0);
    db::registerCodeTable("Classes", "nclassid", "sclassname", "class", 0);
    db::registerCodeTable("Division", "divname", "divname", "division", QString());
    db::registerCodeTable("Groups", "ngroupid", "sgroupname", "group");
    db::registerCodeTable("Levels", "nLevelID", "vLevelName", "level");
    db::registerCodeTable("Rooms", "iRoomsId", "vRoomsDesc", "room");

    // A class's divisions and subjects of a year. Those of the year a class
    // is deleted in go with it (Classes::DeleteClass); those of other years
    // keep it.
    db::registerCodeReference("ClassDivision", "classid", "Classes", "class divisions");
    db::registerCodeReference("ClassDivision", "divisionid", "Division", "class divisions");
    db::registerCodeReference("ClassDivision", "ngroupid", "Groups", "class divisions");
    db::registerCodeReference("ClassSubjects", "nclassid", "Classes", "class subjects");
    db::registerCodeReference("ClassSubjects", "ngroupid", "Groups", "class subjects");
    db::registerCodeReference("ClassSubjects", "nsubjectid", "Subjects", "class subjects");
    db::registerCodeReference("ClassGroups", "ngroupid", "Groups", "classes");
    // A main subject's sub-subjects go with it in the subject setup, each
    // refused first while other rows name it (deleteSubjects).
    db::registerCodeReference("Subjects", "nMainId", "Subjects", "sub-subjects");
    db::registerCodeReference("Subjects", "nRoomID", "Rooms", "subjects");
    // A purchase order line of no department names section 0.
    db::registerCodeTable("section", "tsectionid", "tsectionname", "department", 0);
}

} // namespace academic
