/*
 * Builds the names of the locks on attendance months and takes them; two writes wait for each
 * other only where their names come out equal.
 */
#include "attendance/month_locks.h"

#include "platform/db/database.h"

namespace attendance {

QString divisionMonthLock(int yearId, int month, int classId, const QString& division)
{
    // Trimmed, so that "A" and "A " give one lock.
    return QStringLiteral("StudentAbsent.month.%1.%2.%3.%4").arg(yearId).arg(month).arg(classId).arg(division.trimmed());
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
