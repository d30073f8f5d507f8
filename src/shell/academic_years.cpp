/*
 * Reads the table AcademicYear in three ways: a query of the periods that is handed back unrun, a
 * search from a period to its id, and one from an id to its days.
 */
#include "shell/academic_years.h"

#include "platform/db/database.h"

namespace shell::academic_years {

db::BoundQuery periodsQuery()
{
    return {QStringLiteral("SELECT speriod FROM AcademicYear ORDER BY nYearID"), {}};
}

QVariant idOfPeriod(db::Database& database, const QString& period)
{
    // Two years may share a period; the ordering makes the lowest id win.
    const auto row = database.firstRow(
        QStringLiteral("SELECT nYearID FROM AcademicYear WHERE name_key(rtrim(speriod)) = name_key(rtrim(?)) "
                       "ORDER BY nYearID"),
        {period.trimmed()});
    return row ? row->at(0) : QVariant();
}

std::optional<YearDays> daysOfYear(db::Database& database, int yearId)
{
    const auto row =
        database.firstRow(QStringLiteral("SELECT dfromdate, dtodate FROM AcademicYear WHERE nYearID = ?"), {yearId});
    if (!row)
        return std::nullopt;
    return YearDays{db::toDate(row->at(0)), db::toDate(row->at(1))};
}

} // namespace shell::academic_years
