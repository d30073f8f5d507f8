#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <QVector>

// The fifteen periods of the school day (table ClassPeriod).
namespace timetable {

constexpr int kPeriodsPerDay = 15;

struct ClassPeriodRow {
    int period = 0;
    QString fromTo;
    QString description;
};

// The stored periods in period order; at most fifteen.
QVector<ClassPeriodRow> storedPeriods(db::Database& database);

// Replaces the table by the fifteen periods, in one transaction, texts as typed.
void saveClassPeriods(db::Database& database, const QVector<ClassPeriodRow>& periods);

} // namespace timetable
