#pragma once

#include "platform/db/database_fwd.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The locks the days of StudentAbsent are written under, by whatever writes
// several of them at once: a month's sheet, its reset, today's click, the
// list of rows naming deleted entries.
namespace attendance {

// A class division's month of a school year: what its sheet's save writes
// under the division and what a reset of it deletes.
QString divisionMonthLock(int yearId, int month, int classId, const QString& division);

// A pupil's days of a calendar month, whichever class's sheet or click writes
// them: a write that deletes days and writes others takes it, so that another
// one's new rows are never left beside its own.
QString pupilMonthLock(const QString& admnNo, const QDate& day);

// Takes the months' locks named, in one statement and in one order (by
// name), so that two writes each holding several never each hold what the
// other waits for.
void lockMonths(db::Database& database, QStringList locks);

} // namespace attendance
