/*
 * Builds the queries, free of parameters, for the lists of classes and school years, ordered by
 * id.
 */
#include "students/class_lists.h"

namespace students {

db::BoundQuery classesQuery()
{
    return {QStringLiteral("SELECT sClassName, nclassid FROM Classes ORDER BY nclassid"), {}};
}

db::BoundQuery academicYearsQuery()
{
    return {QStringLiteral("SELECT nyearid, speriod FROM AcademicYear ORDER BY nyearid"), {}};
}

} // namespace students
