#include "attendance/month_locks.h"

#include "academic/division_keys.h"
#include "platform/db/database.h"

namespace attendance {

QString divisionMonthLock(int yearId, int month, int classId, const QString& division)
{
    // Division 'a' is division A: one month, one lock.
    return QStringLiteral("StudentAbsent.month.%1.%2.%3.%4")
        .arg(yearId)
        .arg(month)
        .arg(classId)
        .arg(academic::divisionKey(division));
}

QString pupilMonthLock(const QString& admnNo, const QDate& day)
{
    return QStringLiteral("StudentAbsent.pupil.%1-%2.%3").arg(day.year()).arg(day.month()).arg(admnNo);
}

void lockMonths(db::Database& database, QStringList locks)
{
    locks.sort();
    locks.removeDuplicates();
    db::lockNames(database, locks);
}

} // namespace attendance
