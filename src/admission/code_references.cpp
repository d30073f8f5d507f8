#include "admission/code_references.h"

#include "platform/db/code_references.h"
#include "shell/code_references.h"
#include "students/code_references.h"

namespace admission {

void registerCodeReferences()
{
    db::registerCodeTable("SplAttn", "id", "Name", "special attention need");
    db::registerCodeReference("StudHobbies", "Id", "Hobbies", "students");
    db::registerCodeReference("StudLang", "nLanguageId", "Languages", "students");
    db::registerCodeReference("StudAttn", "Id", "SplAttn", "students");
    for (const char* table : {"StudHobbies", "StudLang", "StudAttn"})
        shell::registerRowWords(table, students::pupilInWords("r.sadmnno"), db::RowWordsForm::Colon, "mnuActAdmn");
}

} // namespace admission
