#include "attendance/absent_mends.h"

#include "academic/class_year_tables.h"
#include "attendance/month_locks.h"
#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"

#include <set>
#include <tuple>

namespace attendance {

void checkAbsentDaysMend(db::Database& database, const db::OrphanChange& change)
{
    // The class division months the days stand under, each once: a gone term
    // of a whole school is thousands of pupils' days in a few hundred months.
    const db::QueryRows months = database.readAll(
        QStringLiteral("SELECT DISTINCT nyearid, month(dateabsent), nClassID, DivisionID FROM StudentAbsent WHERE %1")
            .arg(change.rows.sql),
        change.rows.params);
    const bool classGiven = change.gives("nClassID");
    const bool divisionGiven = change.gives("DivisionID");
    QStringList locks;
    std::set<std::tuple<int, int, QString>> placesGiven;
    for (const QVariantList& row : months.rows) {
        const int yearId = row.value(0).toInt();
        const int month = row.value(1).toInt();
        const int classId = row.value(2).toInt();
        const QString division = row.value(3).toString().trimmed();
        const int classAfter = classGiven ? change.entry.toInt() : classId;
        const QString divisionAfter = divisionGiven ? change.entry.toString().trimmed() : division;
        // A save or a reset of the month of the division the days leave, or
        // of the one they join, waits for the change, or the change for it.
        locks << divisionMonthLock(yearId, month, classId, division);
        if (classAfter == classId && divisionAfter == division)
            continue;
        locks << divisionMonthLock(yearId, month, classAfter, divisionAfter);
        placesGiven.insert({yearId, classAfter, divisionAfter});
    }
    lockMonths(database, locks);
    // A class moved together is checked once.
    for (const auto& [yearId, classId, division] : placesGiven)
        academic::refuseRemovedClassDivision(database, yearId, classId, division, QStringLiteral("nothing is changed."),
                                             false, false);
}

} // namespace attendance
