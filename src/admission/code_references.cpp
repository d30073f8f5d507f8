#include "admission/code_references.h"

#include "platform/db/code_references.h"

namespace admission {

void registerCodeReferences()
{
    db::registerCodeTable("SplAttn", "id", "Name", "special attention need");
    db::registerCodeReference("StudHobbies", "Id", "Hobbies", "students");
    db::registerCodeReference("StudLang", "nLanguageId", "Languages", "students");
    db::registerCodeReference("StudAttn", "Id", "SplAttn", "students");
}

} // namespace admission
