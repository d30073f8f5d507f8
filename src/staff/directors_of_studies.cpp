#include "staff/directors_of_studies.h"

#include "academic/classes.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/shown_entries.h"
#include "platform/db/transaction.h"
#include "staff/teachers.h"

namespace staff {

void DirectorOfStudies::SaveDirector(db::Database& database, int levelId, const QString& employeeCode, int yearId,
                                     const QVector<db::ShownEntry>& shown)
{
    // Stored as the staff list spells the code: '007' is employee 7, '7'.
    const QString code = storedTeacherCode(employeeCode);
    db::runInTransaction(database, [&] {
        // The member of staff first, as the list's mend of a director naming
        // one gone takes his lock.
        db::NamedCodes director = namedStaff({code});
        db::lockNamedCodes(database, {director});
        // The level's deletion waits for this save, or this save finds the level gone.
        academic::lockStoredLevel(database, levelId);
        // One save of a level's director at a time: a second workstation waits,
        // then replaces what the first stored.
        db::lockName(database, QStringLiteral("DirectorOfStudies.%1-%2").arg(levelId).arg(yearId));
        // Before the level's row goes: a member of staff gone under an earlier
        // release that it names is saved again as it stands.
        director.kept = storedStaff(database, QStringLiteral("DirectorOfStudies"), QStringLiteral("tEmpID"),
                                    QStringLiteral("nLevelID = ? AND nyearid = ?"), {levelId, yearId});
        db::refuseDeletedCodes(database, {director}, QStringLiteral("the director of studies is not saved."));
        db::refuseReplacedEntries(database, shown, QStringLiteral("the director of studies is not saved."));
        database.exec(QStringLiteral("DELETE FROM DirectorOfStudies WHERE nLevelID = ? AND nyearid = ?"), {levelId, yearId});
        database.exec(QStringLiteral("INSERT INTO DirectorOfStudies (nLevelID, tEmpID, nyearid) VALUES (?, ?, ?)"),
                      {levelId, code, yearId});
        database.announceChange(QStringLiteral("DirectorOfStudies"));
    });
}

} // namespace staff
