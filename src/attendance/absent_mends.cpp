#include "attendance/absent_mends.h"

#include "academic/class_year_tables.h"
#include "attendance/month_locks.h"
#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"

#include <QSet>
#include <set>
#include <tuple>

namespace attendance {

void checkAbsentDaysMend(db::Database& database, const db::OrphanChange& change)
{
    const QVector<academic::ClassDivisionMended> days = academic::classDivisionsMended(
        database, change, QStringLiteral("StudentAbsent"), QStringLiteral("nyearid"), QStringLiteral("nClassID"),
        QStringLiteral("DivisionID"), {QStringLiteral("sadmnno"), QStringLiteral("dateabsent")});
    QSet<QString> locks;
    std::set<std::tuple<int, int, QString>> placesGiven;
    for (const academic::ClassDivisionMended& day : days) {
        const QDate date = db::toDate(day.others.value(1));
        // A reset of the month of the division the day leaves, or of the one
        // it joins, waits for the change, or the change for the reset.
        locks << pupilMonthLock(day.others.value(0).toString(), date)
              << divisionMonthLock(day.yearId, date.month(), day.classId, day.division);
        if (day.classAfter == day.classId && day.divisionAfter == day.division)
            continue;
        locks << divisionMonthLock(day.yearId, date.month(), day.classAfter, day.divisionAfter);
        placesGiven.insert({day.yearId, day.classAfter, day.divisionAfter});
    }
    lockMonths(database, QStringList(locks.cbegin(), locks.cend()));
    // A class moved together is checked once.
    for (const auto& [yearId, classId, division] : placesGiven)
        academic::refuseRemovedClassDivision(database, yearId, classId, division, QStringLiteral("nothing is changed."),
                                             false, false);
}

} // namespace attendance
