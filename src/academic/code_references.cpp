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
    // A purchase order line of no department names section 0.
    db::registerCodeTable("section", "tsectionid", "tsectionname", "department", 0);
}

} // namespace academic
