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
    // Inside a transaction: takes the lock a term's save takes and tells why
    // the year cannot run from `from` to `to` when one of its terms would lie
    // outside those days; none when every term lies within.
    static std::optional<QString> TermOutsideDays(db::Database& database, int yearId, const QDate& from, const QDate& to);
};

} // namespace school_year
