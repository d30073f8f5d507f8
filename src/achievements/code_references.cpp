#include "achievements/code_references.h"

#include "platform/db/code_references.h"
#include "shell/code_references.h"
#include "students/code_references.h"

namespace achievements {

void registerCodeReferences()
{
    // The same columns name an art's or a sport's rows by their status ('A',
    // 'S'); those lists keep their own watch (deleteListItem).
    db::registerCodeReferenceOfKind("studProficiency", "pid", "Discipline", "students' discipline records", "status", "D");
    db::registerCodeReferenceOfKind("Achievements", "AchievementId", "DisciplineLevel", "students' discipline records",
                                    "Status", "D");
    shell::registerRowWords("studProficiency", students::pupilInWords("r.sadmnno"), db::RowWordsForm::Colon,
                            "mnuProficiency");
    shell::registerRowWords("Achievements", students::pupilInWords("r.sadmnno"), db::RowWordsForm::Colon,
                            "mnuProficiency");
}

} // namespace achievements
