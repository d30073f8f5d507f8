#include "school_year/academic_year.h"

#include "platform/db/database.h"

#include <limits>

namespace school_year {

QString AcademicYears::RowsSql()
{
    return QStringLiteral("SELECT nyearid, speriod, dfromdate, dtodate FROM AcademicYear ORDER BY nyearid");
}

db::BoundQuery AcademicYears::ListQuery()
{
    return {QStringLiteral("SELECT nyearid, speriod FROM AcademicYear ORDER BY nyearid"), {}};
}

db::BoundQuery AcademicYears::UnorderedListQuery()
{
    return {QStringLiteral("SELECT nyearid, speriod FROM AcademicYear"), {}};
}

int AcademicYears::NextYearId(db::Database& database)
{
    return db::proposedId(database, QStringLiteral("AcademicYear"), QStringLiteral("nYearID"),
                          std::numeric_limits<int>::max());
}

bool AcademicYears::PeriodTaken(db::Database& database, const QString& period, int yearId)
{
    return database
        .scalar(QStringLiteral("SELECT nYearID FROM AcademicYear WHERE name_key(rtrim(speriod)) = name_key(rtrim(?)) "
                               "AND nYearID <> ?"),
                {period, yearId})
        .isValid();
}

QVariant AcademicYears::FirstDayOf(db::Database& database, int yearId)
{
    return database.scalar(QStringLiteral("SELECT dfromdate FROM AcademicYear WHERE nyearid = ?"), {yearId});
}

} // namespace school_year
