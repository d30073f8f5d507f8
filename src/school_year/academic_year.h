#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace school_year {

// The school years (table AcademicYear): an id, the period text ("2024-2025")
// and the first and last day.
class AcademicYears {
public:
    // Every year with its period and days, by id: the rows the year window walks.
    static QString RowsSql();
    // Id and period of every year by id, for the lists that choose a year.
    static db::BoundQuery ListQuery();
    // Id and period of every year in the order the database keeps them.
    static db::BoundQuery UnorderedListQuery();

    // One above the largest id; 1 for the first year.
    static int NextYearId(db::Database& database);
    // True when a year other than `yearId` has the period (trimmed, whatever the case).
    static bool PeriodTaken(db::Database& database, const QString& period, int yearId);
    // The year's first day; an invalid QVariant when the year is not stored.
    static QVariant FirstDayOf(db::Database& database, int yearId);
};

} // namespace school_year
