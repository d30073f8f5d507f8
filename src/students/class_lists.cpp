#include "students/class_lists.h"

namespace students {

db::BoundQuery classesQuery()
{
    return {QStringLiteral("SELECT sClassName, nclassid FROM Classes ORDER BY nclassid"), {}};
}

db::BoundQuery classDivisionsQuery(int yearId, int classId)
{
    return {QStringLiteral("SELECT divisionid FROM ClassDivision WHERE nyearid = ? AND classid = ? ORDER BY divisionid"),
            {yearId, classId}};
}

db::BoundQuery classDivisionsByNameQuery(int yearId, const QString& className)
{
    return {QStringLiteral("SELECT divisionid FROM ClassDivision WHERE nyearid = ? AND classid IN"
                           " (SELECT nclassid FROM Classes WHERE sclassname = ?) ORDER BY divisionid"),
            {yearId, className}};
}

db::BoundQuery divisionsOfAnyYearQuery(int classId)
{
    return {QStringLiteral("SELECT DISTINCT divisionid FROM ClassDivision WHERE classid = ? ORDER BY divisionid"),
            {classId}};
}

db::BoundQuery academicYearsQuery()
{
    return {QStringLiteral("SELECT nyearid, speriod FROM AcademicYear ORDER BY nyearid"), {}};
}

} // namespace students
