#include "achievements/code_references.h"

#include "achievements/proficiency.h"
#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"
#include "students/code_references.h"

namespace achievements {

namespace {

// A pupil's discipline record of a gone discipline code or level is given
// another or taken out, from the list, as Achievements un-ticks it: a record
// taken out takes the pupil's levels of that code with it.
void registerAchievementMends()
{
    const QString pupil = QStringLiteral("Student, Achievements: type the admission number and press Enter, then ");
    db::OrphanMend record = db::givenOrDeleted();
    record.check = takeOutItemAchievements;
    record.deletedIn = pupil + QStringLiteral("un-tick the discipline code and Save: its levels go with it");
    db::registerOrphanMend("studProficiency", "pid", record);
    db::OrphanMend level = db::givenOrDeleted();
    level.deletedIn = pupil + QStringLiteral("click the discipline code, Edit Achievement, un-tick the level, then "
                                             "Save Achievement");
    db::registerOrphanMend("Achievements", "AchievementId", level);
}

} // namespace

void registerCodeReferences()
{
    // The arts and sports lists and their achievements: registered for their
    // words, which name an entry a student's rows hold that went under an
    // earlier release.
    db::registerCodeTable("Arts", "artId", "artName", "art");
    db::registerCodeTable("Sports", "sportId", "sportName", "sport");
    db::registerCodeTable("ArtsAchievements", "aAchievementId", "aAchievement", "art achievement");
    db::registerCodeTable("SportsAchievements", "sAchievementId", "sAchievement", "sports achievement");
    // The same columns name an art's or a sport's rows by their status ('A',
    // 'S'); those lists keep their own watch (deleteListItem).
    db::registerCodeReferenceOfKind("studProficiency", "pid", "Discipline", "students' discipline records", "status", "D");
    db::registerCodeReferenceOfKind("Achievements", "AchievementId", "DisciplineLevel", "students' discipline records",
                                    "Status", "D");
    shell::registerRowWords("studProficiency", students::pupilInWords("r.sadmnno"), db::RowWordsForm::Colon,
                            "mnuProficiency");
    shell::registerRowWords("Achievements", students::pupilInWords("r.sadmnno"), db::RowWordsForm::Colon,
                            "mnuProficiency");
    registerAchievementMends();
}

} // namespace achievements
