#include "admission/code_references.h"

#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"
#include "students/code_references.h"

namespace admission {

namespace {

// A pupil's gone hobby, language or special need is given another or taken
// off the pupil, from the list; the admission window shows them too.
void registerAdmissionMends()
{
    db::OrphanMend interest = db::givenOrDeleted();
    interest.deletedIn = QStringLiteral("Student, Admission, Other Details: a hobby deselected, a language or a need "
                                        "taken out with the Delete key, then Save");
    db::registerOrphanMend("StudHobbies", "Id", interest);
    db::registerOrphanMend("StudLang", "nLanguageId", interest);
    db::registerOrphanMend("StudAttn", "Id", interest);
}

} // namespace

void registerCodeReferences()
{
    db::registerCodeTable("SplAttn", "id", "Name", "special attention need");
    db::registerCodeReference("StudHobbies", "Id", "Hobbies", "students");
    db::registerCodeReference("StudLang", "nLanguageId", "Languages", "students");
    db::registerCodeReference("StudAttn", "Id", "SplAttn", "students");
    for (const char* table : {"StudHobbies", "StudLang", "StudAttn"})
        shell::registerRowWords(table, students::pupilInWords("r.sadmnno"), db::RowWordsForm::Colon, "mnuActAdmn");
    registerAdmissionMends();
}

} // namespace admission
