#include "shell/academic_years.h"

#include "platform/db/database.h"

namespace shell::academic_years {

db::BoundQuery periodsQuery()
{
    return {QStringLiteral("SELECT speriod FROM AcademicYear ORDER BY nYearID"), {}};
}

QVariant idOfPeriod(db::Database& database, const QString& period)
{
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT nYearID FROM AcademicYear WHERE name_key(rtrim(speriod)) = name_key(rtrim(?)) "
                       "ORDER BY nYearID"),
        {period.trimmed()});
    return query.next() ? query.value(0) : QVariant();
}

std::optional<YearDays> daysOfYear(db::Database& database, int yearId)
{
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT dfromdate, dtodate FROM AcademicYear WHERE nYearID = ?"), {yearId});
    if (!query.next())
        return std::nullopt;
    return YearDays{db::toDate(query.value(0)), db::toDate(query.value(1))};
}

} // namespace shell::academic_years
