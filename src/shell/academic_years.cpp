#include "shell/academic_years.h"

#include "platform/db/database.h"
#include "shell/mod_main.h"

namespace shell::academic_years {

db::BoundQuery periodsQuery()
{
    return {QStringLiteral("SELECT speriod FROM AcademicYear ORDER BY nYearID"), {}};
}

QVariant idOfPeriod(const QString& period)
{
    QSqlQuery query = modMain::gcnMain().exec(
        QStringLiteral("SELECT nYearID FROM AcademicYear WHERE name_key(rtrim(speriod)) = name_key(rtrim(?)) "
                       "ORDER BY nYearID"),
        {period.trimmed()});
    return query.next() ? query.value(0) : QVariant();
}

std::optional<YearDays> daysOfYear(int yearId)
{
    QSqlQuery query = modMain::gcnMain().exec(
        QStringLiteral("SELECT dfromdate, dtodate FROM AcademicYear WHERE nYearID = ?"), {yearId});
    if (!query.next())
        return std::nullopt;
    return YearDays{db::toDate(query.value(0)), db::toDate(query.value(1))};
}

} // namespace shell::academic_years
